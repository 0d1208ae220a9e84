# The language catalogs, delivered beside the programs in the output
# directory: English written from the built-in texts at build time (so the
# two cannot drift apart), the others copied from catalogs/ as they stand.
add_executable(english_catalog english_catalog.cpp)
target_link_libraries(english_catalog PRIVATE velmora_resources)
# A build tool, not a program to deliver.
set_target_properties(english_catalog PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

set(delivered ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Language_English.catalog)
add_custom_command(
  OUTPUT ${delivered}
  COMMAND english_catalog ${delivered}
  DEPENDS english_catalog
  COMMENT "Writing Language_English.catalog"
  VERBATIM)

file(GLOB catalog_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/catalogs/Language_*.catalog)
foreach(source ${catalog_sources})
  get_filename_component(name ${source} NAME)
  add_custom_command(
    OUTPUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND delivered ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name})
endforeach()

add_custom_target(velmora_catalogs ALL DEPENDS ${delivered})
