# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
# The help window's two annotated flight-controller pictures, drawn at build time by a tool of
# ours (cairo and pango, saved as JPEG through gdk-pixbuf).
#
# Defines the tool `drawpictures`, the target `pictures` that draws them, and
# TANDREL_PICTURES, the list of the drawn files, for embedding.
add_executable(drawpictures
  tools/drawpictures.cpp
  tools/pictures/paint.cpp
  tools/pictures/grip.cpp
  tools/pictures/flightstick.cpp
  tools/pictures/stickset.cpp)
target_include_directories(drawpictures PRIVATE "${CMAKE_SOURCE_DIR}")
target_link_libraries(drawpictures PRIVATE PkgConfig::PANGOCAIRO)

set(TANDREL_PICTURES_DIR "${CMAKE_BINARY_DIR}/generated/pictures")
set(TANDREL_PICTURES
  "${TANDREL_PICTURES_DIR}/logiextreme.jpg"
  "${TANDREL_PICTURES_DIR}/tflightx.jpg")
add_custom_command(OUTPUT ${TANDREL_PICTURES}
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${TANDREL_PICTURES_DIR}"
  COMMAND drawpictures "${TANDREL_PICTURES_DIR}"
  DEPENDS drawpictures
  COMMENT "Drawing the help window's pictures")
# Rules in other folders cannot depend on the files alone; they depend on this target too.
add_custom_target(pictures DEPENDS ${TANDREL_PICTURES})
