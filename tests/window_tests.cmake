# The window's tests: QTest, headless (QT_QPA_PLATFORM=offscreen), no modal
# box left open.  Only when the window is built.
if(TARGET otvod4_window)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(window_tests window_form_test.cpp)
  set_target_properties(window_tests PROPERTIES AUTOMOC ON)
  target_link_libraries(window_tests PRIVATE otvod4::window Qt6::Test)
  target_compile_options(window_tests PRIVATE ${OTVOD4_TEST_WARNINGS})
  target_compile_definitions(window_tests PRIVATE OTVOD4_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
                             OTVOD4_VERSION="${PROJECT_VERSION}")
  add_test(NAME window_tests COMMAND window_tests)
  set_tests_properties(window_tests PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    TIMEOUT 120)

  # What the window's start loads, in a process of its own.
  add_executable(window_start_tests window_start_test.cpp)
  set_target_properties(window_start_tests PROPERTIES AUTOMOC ON)
  target_link_libraries(window_start_tests PRIVATE otvod4::window Qt6::Test)
  target_compile_options(window_start_tests PRIVATE ${OTVOD4_TEST_WARNINGS})
  add_test(NAME window_start_tests COMMAND window_start_tests)
  set_tests_properties(window_start_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 60)

  # The help window with the guide compiled into the program.
  add_executable(window_help_tests window_help_test.cpp)
  set_target_properties(window_help_tests PROPERTIES AUTOMOC ON)
  target_link_libraries(window_help_tests PRIVATE otvod4::window Qt6::Test)
  target_compile_options(window_help_tests PRIVATE ${OTVOD4_TEST_WARNINGS})
  target_compile_definitions(window_help_tests PRIVATE OTVOD4_GUIDE="${PROJECT_SOURCE_DIR}/docs/ru/guide.md")
  add_test(NAME window_help_tests COMMAND window_help_tests)
  set_tests_properties(window_help_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 60)

  # Once on a real X server, typed into with xdotool.
  add_test(NAME window_xvfb COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window_xvfb_test.sh $<TARGET_FILE:otvod4>)
  # Alone: real key presses and clicks go astray when other tests load the machine.
  set_tests_properties(window_xvfb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 90 RUN_SERIAL TRUE)
  # The wheel over the layouts dialog under a window manager, as a user turns it.
  add_test(NAME window_wheel_xvfb COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window_wheel_xvfb_test.sh $<TARGET_FILE:otvod4>)
  set_tests_properties(window_wheel_xvfb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180 RUN_SERIAL TRUE)

  # The layouts dialog in a process of its own, so that it can tell whether
  # the PDF module has been loaded.  It compares its files with the command
  # line's.
  if(NOT TARGET otvod4-pdf)
    return()
  endif()
  add_executable(window_layouts_tests window_layouts_test.cpp)
  # One level deep in the build tree, where the PDF module loader looks.
  set_target_properties(window_layouts_tests PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(window_layouts_tests PRIVATE otvod4::window Qt6::Test)
  target_compile_options(window_layouts_tests PRIVATE ${OTVOD4_TEST_WARNINGS})
  target_compile_definitions(window_layouts_tests PRIVATE OTVOD4_CLI="$<TARGET_FILE:otvod4-cli>")
  add_dependencies(window_layouts_tests otvod4-cli)
  add_test(NAME window_layouts_tests COMMAND window_layouts_tests)
  set_tests_properties(window_layouts_tests PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    TIMEOUT 300)

  # The dialog from pipe: its files against the command line's, and once on
  # a real X server its drawing read back from the screen.
  add_executable(window_pipe_tests window_pipe_test.cpp)
  set_target_properties(window_pipe_tests PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(window_pipe_tests PRIVATE otvod4::window Qt6::Test)
  target_compile_options(window_pipe_tests PRIVATE ${OTVOD4_TEST_WARNINGS})
  target_compile_definitions(window_pipe_tests PRIVATE OTVOD4_CLI="$<TARGET_FILE:otvod4-cli>")
  add_dependencies(window_pipe_tests otvod4-cli)
  add_test(NAME window_pipe_tests COMMAND window_pipe_tests)
  set_tests_properties(window_pipe_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
  add_test(NAME window_pipe_xvfb COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window_pipe_xvfb_test.sh
                                         $<TARGET_FILE:window_pipe_tests>)
  set_tests_properties(window_pipe_xvfb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 RUN_SERIAL TRUE)

  # The dialog's options: the wheel, Esc, what is kept and reset, the
  # preset line, the size, the written files, the PDF opener's failures.
  add_executable(window_dialog_tests window_dialog_test.cpp)
  set_target_properties(window_dialog_tests PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(window_dialog_tests PRIVATE otvod4::window Qt6::Test)
  target_compile_options(window_dialog_tests PRIVATE ${OTVOD4_TEST_WARNINGS})
  add_test(NAME window_dialog_tests COMMAND window_dialog_tests)
  # On the 1600 × 1000 screen of a fitter's trial, where the dialog opened
  # with its options below the fold.
  set_tests_properties(window_dialog_tests PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/data/screen-1600x1000.json"
    TIMEOUT 300)

  # The dialog on a 1366 × 768 screen: the common job in view.
  add_executable(window_fit_tests window_fit_test.cpp)
  set_target_properties(window_fit_tests PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(window_fit_tests PRIVATE otvod4::window Qt6::Test)
  target_compile_options(window_fit_tests PRIVATE ${OTVOD4_TEST_WARNINGS})
  add_test(NAME window_fit_tests COMMAND window_fit_tests)
  set_tests_properties(window_fit_tests PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/data/screen-1366x768.json"
    TIMEOUT 120)

  # The «3D» tab: screenshots against references, the camera, the options.
  add_executable(window_solid_tests window_solid_test.cpp)
  set_target_properties(window_solid_tests PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(window_solid_tests PRIVATE otvod4::window Qt6::Test)
  target_compile_options(window_solid_tests PRIVATE ${OTVOD4_TEST_WARNINGS})
  target_compile_definitions(window_solid_tests PRIVATE OTVOD4_CLI="$<TARGET_FILE:otvod4-cli>"
                             OTVOD4_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  add_dependencies(window_solid_tests otvod4-cli)
  add_test(NAME window_solid_tests COMMAND window_solid_tests)
  set_tests_properties(window_solid_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)

  # The dialog derives its elbow once for what it shows.
  add_executable(window_model_tests window_model_test.cpp)
  set_target_properties(window_model_tests PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(window_model_tests PRIVATE otvod4::window Qt6::Test)
  target_compile_options(window_model_tests PRIVATE ${OTVOD4_TEST_WARNINGS})
  add_test(NAME window_model_tests COMMAND window_model_tests)
  set_tests_properties(window_model_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

  # The sheet plan in the dialog: its background runs and its files, which
  # are compared with the command line's.
  add_executable(window_sheets_tests window_sheets_test.cpp)
  set_target_properties(window_sheets_tests PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(window_sheets_tests PRIVATE otvod4::window Qt6::Test)
  target_compile_options(window_sheets_tests PRIVATE ${OTVOD4_TEST_WARNINGS})
  target_compile_definitions(window_sheets_tests PRIVATE OTVOD4_CLI="$<TARGET_FILE:otvod4-cli>")
  add_dependencies(window_sheets_tests otvod4-cli)
  add_test(NAME window_sheets_tests COMMAND window_sheets_tests)
  set_tests_properties(window_sheets_tests PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    TIMEOUT 600)

  # The fitting's kind in the dialog: the reducing elbow, the cone reducers
  # and the common cut, their refusals and their files against the command
  # line's.
  add_executable(window_kinds_tests window_kinds_test.cpp)
  set_target_properties(window_kinds_tests PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(window_kinds_tests PRIVATE otvod4::window Qt6::Test)
  target_compile_options(window_kinds_tests PRIVATE ${OTVOD4_TEST_WARNINGS})
  target_compile_definitions(window_kinds_tests PRIVATE OTVOD4_CLI="$<TARGET_FILE:otvod4-cli>")
  add_dependencies(window_kinds_tests otvod4-cli)
  add_test(NAME window_kinds_tests COMMAND window_kinds_tests)
  set_tests_properties(window_kinds_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)

  # Printing, calibration and long PDF writes from the dialog; the bars of
  # what it writes are measured by the template checker.
  add_executable(window_print_tests window_print_test.cpp)
  set_target_properties(window_print_tests PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  # The tests answer the print dialog with a QPrinter of their own; the
  # window reaches Qt's print support only through the printing module.
  find_package(Qt6 REQUIRED COMPONENTS PrintSupport)
  target_link_libraries(window_print_tests PRIVATE otvod4::window Qt6::Test Qt6::PrintSupport)
  target_compile_options(window_print_tests PRIVATE ${OTVOD4_TEST_WARNINGS})
  target_compile_definitions(window_print_tests PRIVATE
                             OTVOD4_CHECK_CALIBRATION="${CMAKE_CURRENT_SOURCE_DIR}/export_check_calibration.py")
  add_test(NAME window_print_tests COMMAND window_print_tests)
  set_tests_properties(window_print_tests PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    TIMEOUT 300)

  # The same dialog printing through a spooler of the test's own (cupsd
  # with the cups-pdf queue); the printed copy's bars and pages measured.
  add_test(NAME print_queue COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/print_queue_test.sh
           $<TARGET_FILE:window_print_tests> ${CMAKE_CURRENT_SOURCE_DIR}/export_check_calibration.py)
  set_tests_properties(print_queue PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 420 RUN_SERIAL TRUE)
endif()
