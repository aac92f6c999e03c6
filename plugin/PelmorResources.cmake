# The module resources of Pelmor's editor: the double-scale film strips of resources/ and the
# Roboto font from Debian's fonts-roboto-unhinted, compiled into every module as its resource
# table ("BG@2X.PNG", ..., "ROBOTO-REGULAR.TTF").
file(GLOB PELMOR_RESOURCE_IMAGES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/resources/*.png)
list(SORT PELMOR_RESOURCE_IMAGES)
find_file(PELMOR_ROBOTO_FONT Roboto-Regular.ttf
  PATHS /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF /usr/share/fonts/truetype/roboto/unhinted
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT PELMOR_ROBOTO_FONT)
  message(FATAL_ERROR "Roboto-Regular.ttf not found: install the Debian package fonts-roboto-unhinted")
endif()
igraphics_add_module_resources(pelmor_resources
  TYPE PNG FILES ${PELMOR_RESOURCE_IMAGES}
  TYPE TTF FILES ${PELMOR_ROBOTO_FONT})
