# The test host's library (module loader, host objects, instance handle), shared by the
# module tests and the benchmarks; defined once, by whichever includes it first.
if(NOT TARGET vst3_host_kit)
  add_library(vst3_host_kit STATIC ${CMAKE_CURRENT_LIST_DIR}/Vst3HostKit.cpp)
  target_include_directories(vst3_host_kit PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(vst3_host_kit PUBLIC vst3_sdk ${CMAKE_DL_LIBS})
endif()
