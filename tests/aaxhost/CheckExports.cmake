# Lists the defined dynamic symbols of MODULE and compares them with the seven ACF exports.
execute_process(COMMAND nm -D --defined-only --format=just-symbols ${MODULE}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE status TIMEOUT 30)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${MODULE}")
endif()
string(REPLACE "\n" ";" symbols "${symbols}")
list(FILTER symbols EXCLUDE REGEX "^$")
list(SORT symbols)
set(expected ACFCanUnloadNow ACFGetClassFactory ACFGetSDKVersion ACFRegisterComponent ACFRegisterPlugin
    ACFShutdown ACFStartup)
if(NOT symbols STREQUAL expected)
  message(FATAL_ERROR "exports: ${symbols}\nexpected: ${expected}")
endif()
