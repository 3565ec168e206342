# parcelon_library(NAME DIR DEPS...): a static library of every source under DIR, so that its
# subfolders show concerns without being targets. A program/ or example/ folder holds a program's
# main and is left to that program.
function(parcelon_library name dir)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    list(FILTER files EXCLUDE REGEX "/(program|example)/")
    add_library(${name} STATIC ${files})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
endfunction()

# parcelon_test(NAME DIR MAIN DEPS...): one GoogleTest program of every source under DIR. Helpers
# shared within a test folder are included from the tests folder ("engine/EngineTestSupport.h").
function(parcelon_test name dir main)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    add_executable(${name} ${files})
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${main} ${ARGN})
    target_compile_definitions(${name} PRIVATE
        PARCELON_BINARY_DIR="${CMAKE_BINARY_DIR}" PARCELON_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
