# Shared compile settings and the test registration helper.

function(qorva_target_defaults target)
    target_compile_definitions(${target} PUBLIC QT_NO_KEYWORDS)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wno-missing-field-initializers)
        if(QORVA_WERROR)
            target_compile_options(${target} PRIVATE -Werror)
        endif()
    endif()
    if(QORVA_SANITIZE)
        target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
        target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    endif()
endfunction()

# Registers every tst_*.cpp of a folder as one Qt Test executable linked to LIBS.
# The label comes from the file name: tst_net_* -> net, tst_view_* -> view,
# tst_script_* -> script, anything else -> unit.
function(qorva_add_tests dir)
    cmake_parse_arguments(ARG "" "" "LIBS;EXTRA_SOURCES" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS "${dir}/tst_*.cpp")
    foreach(src IN LISTS tests)
        get_filename_component(name "${src}" NAME_WE)
        set(label unit)
        if(name MATCHES "^tst_net_")
            set(label net)
        elseif(name MATCHES "^tst_view_")
            set(label view)
        elseif(name MATCHES "^tst_script_")
            set(label script)
        endif()
        add_executable(${name} "${src}" ${ARG_EXTRA_SOURCES})
        qorva_target_defaults(${name})
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES LABELS ${label} TIMEOUT 300
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_FATAL_WARNINGS=0")
    endforeach()
endfunction()

# The QML compiler's generated C++ nests lambdas whose parameters shadow the outer ones: keep
# -Wshadow=local off for those generated files of `target` (its QML_FILES given as the rest).
function(qorva_relax_generated_qml target)
    foreach(qml IN LISTS ARGN)
        get_filename_component(qml_base "${qml}" NAME_WE)
        # The generated file sits in a folder named after the target and the QML file's folder.
        file(RELATIVE_PATH qml_relative "${CMAKE_CURRENT_SOURCE_DIR}" "${qml}")
        get_filename_component(qml_folder "${qml_relative}" DIRECTORY)
        string(REPLACE "/" "_" qml_folder "${qml_folder}")
        set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/.rcc/qmlcache/${target}_${qml_folder}/${qml_base}_qml.cpp"
            TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "-Wno-shadow=local")
    endforeach()
endfunction()
