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

# Where every QML module of the project writes its qmldir and type information, so that the QML
# tools (qmllint, the QML compiler) find one module from another. The program and the tests load
# the modules from the resources instead ("qrc:/qt/qml").
set(QORVA_QML_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/qml")

# A QML module the house way: the static library `target` with the module `URI`, version 1.0, its
# C++ types (SOURCES) and its documents (QML_FILES, from whatever folder, all served at the
# module's root) in the resources under /qt/qml, no plugin (the program registers the types
# itself), its build output under QORVA_QML_OUTPUT_DIRECTORY, the project's compile settings and
# the warning relaxations for the QML compiler's generated code. DEPENDENCIES names the modules
# its documents import that the tools must know first.
function(qorva_add_qml_module target)
    cmake_parse_arguments(ARG "" "URI" "SOURCES;QML_FILES;DEPENDENCIES" ${ARGN})
    foreach(qml IN LISTS ARG_QML_FILES)
        get_filename_component(qml_name "${qml}" NAME)
        set_source_files_properties("${qml}" PROPERTIES QT_RESOURCE_ALIAS "${qml_name}")
    endforeach()
    string(REPLACE "." "/" uri_path "${ARG_URI}")
    set(dependencies)
    if(ARG_DEPENDENCIES)
        set(dependencies DEPENDENCIES ${ARG_DEPENDENCIES})
    endif()
    qt_add_library(${target} STATIC)
    qt_add_qml_module(${target}
        URI ${ARG_URI}
        VERSION 1.0
        RESOURCE_PREFIX /qt/qml
        NO_PLUGIN
        OUTPUT_DIRECTORY "${QORVA_QML_OUTPUT_DIRECTORY}/${uri_path}"
        IMPORT_PATH "${QORVA_QML_OUTPUT_DIRECTORY}"
        ${dependencies}
        SOURCES ${ARG_SOURCES}
        QML_FILES ${ARG_QML_FILES})
    qorva_target_defaults(${target})
    qorva_relax_generated_qml(${target} ${ARG_QML_FILES})
endfunction()
