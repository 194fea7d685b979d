# Tests of the exporters: the outlines in the core, the three file writers,
# and the files themselves read back by independent readers (ezdxf for the
# DXF, poppler for the PDF).
if(NOT TARGET otvod4::export)
  return()
endif()

# Registered like otvod4_add_test, plus the exporters and a name prefix, so
# that `ctest -R export` selects every exporter test.
add_executable(export_tests export_outline_test.cpp export_files_test.cpp tiling_test.cpp pipe_files_test.cpp)
target_link_libraries(export_tests PRIVATE otvod4::pdf otvod4::layout_files otvod4::export otvod4::core GTest::gtest GTest::gtest_main)
target_compile_options(export_tests PRIVATE ${OTVOD4_TEST_WARNINGS})
target_compile_definitions(export_tests PRIVATE OTVOD4_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
# One process for the whole suite: its hundreds of table rows take about two
# seconds together, against several times that as one process each.
add_test(NAME export_tests COMMAND export_tests --gtest_brief=1)
set_tests_properties(export_tests PROPERTIES TIMEOUT 300)

# Writes the three files for the Python checks.
add_executable(export_write_files export_write_files.cpp)
target_link_libraries(export_write_files PRIVATE otvod4::pdf)
target_compile_options(export_write_files PRIVATE ${OTVOD4_TEST_WARNINGS})

# Debian's python3-ezdxf belongs to the system interpreter, which need not be
# the first python3 on the PATH: take the first candidate that imports ezdxf.
find_package(Python3 COMPONENTS Interpreter QUIET)
set(_export_python_candidates)
if(Python3_Interpreter_FOUND)
  list(APPEND _export_python_candidates ${Python3_EXECUTABLE})
endif()
list(APPEND _export_python_candidates /usr/bin/python3)
set(OTVOD4_EXPORT_PYTHON "")
foreach(_candidate IN LISTS _export_python_candidates)
  execute_process(COMMAND ${_candidate} -c "import ezdxf" RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_QUIET)
  if(_rc EQUAL 0)
    set(OTVOD4_EXPORT_PYTHON ${_candidate})
    break()
  endif()
endforeach()
if(NOT OTVOD4_EXPORT_PYTHON)
  message(WARNING "No python3 with ezdxf found: the DXF and PDF file checks fail until python3-ezdxf is installed")
  set(OTVOD4_EXPORT_PYTHON python3)
endif()

# One row per elbow: name, paper, D, Rsr, S, Beta [segments, seams, seam
# and joint allowance].  The default elbow; a thin pipe at the smallest
# angle; a wide one at the largest, on A3 and Letter; a thick wall with the
# cubic neutral layer; five segments with a seam allowance, on A4 and a
# plotter roll; a single mitre with both allowances; twelve segments, all
# seams outside, on A1; elbows that print on 2, 5 and 21 sheets for the
# cover's plural forms (the default and the thin one print on 8 and 1).
set(_export_cases
  "default A4 200 300 0.5 60"
  "thin_15deg A4 20 20 1 15"
  "wide_90deg_a3 A3 530 800 3 90"
  "wide_90deg_letter Letter 530 800 3 90"
  "thick_wall A4 40 60 5 45"
  "five_segments A4 530 800 3 90 5 alternate 5 0"
  "five_segments_roll roll-914 530 800 3 90 5 alternate 5 0"
  "mitre_allowances A3 300 400 2 45 2 alternate 8 3"
  "twelve_outer A1 100 200 1 90 12 outer 0 0"
  "two_sheets A4 100 150 1 60"
  "five_sheets A4 220 330 1 30"
  "twenty_one_sheets A4 350 525 1 75"
)
foreach(_case IN LISTS _export_cases)
  separate_arguments(_args UNIX_COMMAND "${_case}")
  list(POP_FRONT _args _name)
  add_test(NAME export_files.${_name}
    COMMAND ${OTVOD4_EXPORT_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/export_check_files.py
      $<TARGET_FILE:export_write_files> ${CMAKE_CURRENT_BINARY_DIR}/export_files/${_name} ${_args})
  set_tests_properties(export_files.${_name} PROPERTIES TIMEOUT 120)
endforeach()

# The sheet plan's files read back with ezdxf and measured with shapely: a
# table over sheets, gaps, margins, quantities and elbows (small, large with
# plates, twelve segments with allowances, straight ends cut apart), and
# where they ask for it the PDF's cutting plan read back with poppler.
# One test a case: CHECKER (a Python script beside this file) runs the
# command line with the case's arguments in its own folder NAME/CASE and
# reads back what it wrote.  Each case is "CASE ARG...".
function(otvod4_cli_file_checks name checker)
  foreach(_case IN LISTS ARGN)
    separate_arguments(_args UNIX_COMMAND "${_case}")
    list(POP_FRONT _args _name)
    add_test(NAME ${name}.${_name}
      COMMAND ${OTVOD4_EXPORT_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/${checker}
        $<TARGET_FILE:otvod4-cli> ${CMAKE_CURRENT_BINARY_DIR}/${name}/${_name} ${_args})
    set_tests_properties(${name}.${_name} PROPERTIES TIMEOUT 120)
  endforeach()
endfunction()

if(TARGET otvod4-cli)
  set(_sheet_cases
    "five_by_four --segments 5 --quantity 4 --sheet 1500x6000 --pdf -- 530 800 3 90"
    "plates_1020 --sheet 1500x3000 --pdf --paper A1 -- 1020 1500 10 90"
    "plates_1420_oxy --sheet 1500x6000 --gap 15 --margin 20 --quantity 2 -- 1420 2100 12 60"
    "small_many --sheet 1000x2000 --quantity 12 --gap 6 --margin 5 -- 100 150 1 90"
    "twelve_allowances --sheet 1250x2500 --segments 12 --seam-allowance 5 --joint-allowance 3 --quantity 3 --gap 6 -- 219 300 3 90"
    "max_plate --sheet 2000x6000 --max-plate 900 --seams outer -- 720 1000 8 45"
    "narrow_sheet --segments 5 --sheet 440x6000 -- 530 800 3 90"
    "straight_ends --sheet 1500x3000 --segments 5 --seam-allowance 5 --tangent-in 2900 --tangent-out 300 --quantity 2 --pdf --paper A3 -- 530 800 3 90"
    "wide_s8_labels --sheet 1500x6000 --preset ost-36-21-77:1000:90 --seams side --tangent-in 200 --tangent-out 200 --divisions auto -- 8"
    "thin_notches --sheet 1500x3000 --segments 12 --marks notches --quantity 2 -- 500 260 5 15"
    # Five thicknesses and two rows of one elbow in one batch.
    "mixed_batch --batch ${CMAKE_CURRENT_SOURCE_DIR}/data/mixed_thickness.csv --sheet 1250x2500"
    # Ten elbows D 200 … 1020 with next to no time to nest: the fill across
    # elbows needs fewer sheets than the shelves of the pieces' boxes, which
    # need fewer than the strip block.
    "fill_mixed --batch ${CMAKE_CURRENT_SOURCE_DIR}/data/mixed_elbows.csv --sheet 1500x3000 --nest-seconds 0.001 --expect-filled"
    # The fill across elbows: fifty elbows with plates; a wider gap and
    # margin; small elbows turned across the sheet into the hollows; and
    # where the shelves do as well and stand.
    "fill_fifty --batch ${CMAKE_CURRENT_SOURCE_DIR}/data/mixed_fifty.csv --sheet 1500x3000 --nest-seconds 0.001 --expect-filled"
    "fill_gap_margin --batch ${CMAKE_CURRENT_SOURCE_DIR}/data/mixed_elbows.csv --sheet 1500x3000 --gap 15 --margin 20 --nest-seconds 0.001 --expect-filled"
    "fill_small_turned --batch ${CMAKE_CURRENT_SOURCE_DIR}/data/small_mixed.csv --sheet 1000x2000 --gap 6 --margin 5 --nest-seconds 0.001 --expect-filled"
    "fill_shelves_as_good --batch ${CMAKE_CURRENT_SOURCE_DIR}/data/small_mixed.csv --sheet 1250x2500 --nest-seconds 0.001"
    # Common cuts: every joint of four five-segment elbows cut once, the
    # pieces of a copy standing as one unit; with a joint allowance and
    # ticks; a sheet too narrow for a whole stack, which parts it; inner
    # seams, where no joint is one curve; and a batch of ten elbows whose
    # big ones are rolled from plates, their joints left apart.
    "common_five_by_four --common-cut --segments 5 --quantity 4 --sheet 1500x6000 --nest-seconds 0.2 --expect-joints 16 -- 530 800 3 90"
    "common_joint_ticks --common-cut --joint-allowance 3 --marks ticks --quantity 3 --sheet 1250x2500 --nest-seconds 0.2 --expect-joints 9 -- 219 300 3 90"
    "common_narrow --common-cut --segments 5 --quantity 2 --sheet 900x6000 --nest-seconds 0.2 -- 530 800 3 90"
    "common_inner --common-cut --seams inner --quantity 2 --sheet 1500x3000 --nest-seconds 0.2 --expect-joints 0 -- 530 800 3 90"
    "common_batch --common-cut --batch ${CMAKE_CURRENT_SOURCE_DIR}/data/mixed_elbows.csv --sheet 1500x3000 --nest-seconds 0.001"
    # Cones and reducing elbows, their developments as they are: an
    # eccentric reducer from the elbow's four fields; cones and a reducing
    # elbow rolled from plates cut on their generators, by the sheet and by
    # the largest plate; a widening elbow three times.
    "cone_eccentric_fields --cone 325 --length 400 --eccentric --sheet 1500x3000 --pdf -- 530 800 3 90"
    "cone_plates --cone 325 --length 400 --sheet 900x1500 --marks ticks --quantity 2 --pdf -- 530 3"
    "cone_plates_allowances --cone 325 --length 400 --sheet 900x1500 --seam-allowance 5 --joint-allowance 3 -- 530 3"
    "cone_eccentric_max_plate --cone 325 --length 400 --eccentric --sheet 1500x3000 --max-plate 500 --divisions 24 -- 530 3"
    "reducing_plates --segments 5 --outlet-diameter 325 --sheet 900x1200 --pdf -- 530 800 3 90"
    "reducing_widening --segments 4 --outlet-diameter 720 --sheet 1500x6000 --max-plate 1000 --quantity 3 --nest-seconds 0.2 -- 530 800 3 90"
  )
  otvod4_cli_file_checks(sheet_files sheet_check.py ${_sheet_cases})

  # Plates against the elbow's geometry: a table over divisions and seams on
  # and off the marking lines, plates as the marking lines allow (a count
  # that does not divide the divisions, twelve a piece, a count raised to
  # stagger), with notches and ticks.  Every plate edge on a marking line,
  # no seams of neighbouring segments on one surface line, every quarter
  # mark kept.
  set(_plate_cases
    "d12_notches --sheet 1500x3000 --marks notches -- 1020 1500 10 90"
    "d12_off_grid_ticks --sheet 1500x3000 --seam-angle 10 --marks ticks -- 1020 1500 10 90"
    "d16_off_grid_notches --sheet 1500x3000 --divisions 16 --seam-angle 10 --marks notches -- 1020 1500 10 90"
    "d24_twelve_plates_ticks --sheet 1500x6000 --divisions 24 --max-plate 400 --marks ticks -- 1420 2000 10 60"
    "d24_side_notches --sheet 1500x6000 --divisions 24 --max-plate 745 --seams side --marks notches -- 1420 2000 10 60"
    "d64_ticks --sheet 1500x3000 --divisions 64 --marks ticks -- 1020 1500 10 90"
    "d64_off_grid_notches --sheet 1500x3000 --divisions 64 --seam-angle 37 --marks notches -- 1020 1500 10 90"
    "d92_notches --sheet 1500x3000 --divisions 92 --marks notches --seams outer -- 1420 2000 12 60"
    "d92_off_grid_ticks --sheet 1500x3000 --divisions 92 --seam-angle 10 --marks ticks -- 1020 1500 10 90"
    "d12_raised_count --sheet 720x920 --segments 5 --marks notches -- 1020 1500 10 90"
    "d16_root_gap_ticks --sheet 1500x3000 --divisions 16 --seam-angle 10 --root-gap 6 --marks ticks -- 1020 1500 10 90"
  )
  otvod4_cli_file_checks(plate_files plate_check.py ${_plate_cases})

  # What is drawn on a piece stays on it, read back with ezdxf and shapely
  # against a model of the elbow: thin elbows whose match marks fit only in
  # part (notches and ticks; on both kinds of piece, a seam off the grid, a
  # joint allowance, straight ends, 16 divisions), and the labels of small
  # and wide pieces, as texts and as engraved strokes.
  set(_pieces_cases
    "notches_twelve --segments 12 --marks notches -- 500 260 5 15"
    "notches_mitre --segments 2 --marks notches -- 500 260 5 15"
    "notches_angle_joint --segments 5 --marks notches --seam-angle 30 --joint-allowance 1 -- 300 170 2 30"
    "notches_straight_end --segments 3 --marks notches --seams outer --tangent-out 1 --divisions 16 -- 500 260 5 15"
    "ticks_twelve --segments 12 --marks ticks -- 500 260 5 15"
    "ticks_side --segments 8 --marks ticks --seams side --divisions 16 --tangent-in 3 -- 400 220 2 30"
    "labels_default -- 200 300 0.5 60"
    "labels_wide_s8 --preset ost-36-21-77:1000:90 --seams side --tangent-in 200 --tangent-out 200 --divisions auto -- 8"
    "labels_wide_notches --preset ost-36-21-77:1400:90 --marks notches --divisions 96 -- 14"
    "labels_five_ticks --segments 5 --marks ticks --joint-allowance 2 -- 530 800 3 90"
    "labels_tall_straight_end --segments 3 --tangent-in 2900 --tangent-out 300 -- 530 800 3 90"
    "labels_thin_15deg -- 20 20 1 15"
    "root_gap_notches --segments 5 --root-gap 6 --marks notches --joint-allowance 2 -- 219 300 3 90"
    "root_gap_ticks --segments 5 --root-gap 2 --marks ticks -- 300 170 2 30"
  )
  otvod4_cli_file_checks(pieces_files pieces_check.py ${_pieces_cases})
  # The root gap against a model of the development from first principles:
  # every outline vertex and marking line, N 2, 4 and 7 with g 0, 2 and 6.
  add_test(NAME root_gap_model
    COMMAND ${OTVOD4_EXPORT_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/root_gap_check.py
      $<TARGET_FILE:otvod4-cli> ${CMAKE_CURRENT_BINARY_DIR}/root_gap_model)
  set_tests_properties(root_gap_model PROPERTIES TIMEOUT 120)

  # Common-line cutting read back with ezdxf and shapely against a model of
  # the curve: a single mitre, four, five, six and seven segments, with a
  # seam allowance, a joint allowance and ticks, side seams with a straight
  # end, a seam angle off the marking lines; and seams all inside, where no
  # joint is one curve and every gap stays.
  set(_common_cases
    "n2_mitre --segments 2 -- 300 400 2 45"
    "n4_default -- 200 300 0.5 60"
    "n7_seam_allowance --segments 7 --seam-allowance 5 -- 530 800 3 90"
    "n4_joint_ticks --joint-allowance 3 --marks ticks -- 219 300 3 90"
    "n5_side_straight --segments 5 --seams side --tangent-in 100 -- 530 800 3 90"
    "n6_angle --segments 6 --seam-angle 30 --divisions 16 --seam-allowance 7 -- 400 600 2 90"
    "n4_inner --seams inner -- 530 800 3 90"
  )
  otvod4_cli_file_checks(common_cut_files common_cut_check.py ${_common_cases})
endif()
# The DXF's labels in a CAD reader that picks its stroke font by the text
# style's name (Debian's librecad, whose fonts live in one folder).
add_test(NAME export_files_dxf_reader
  COMMAND ${OTVOD4_EXPORT_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/export_check_librecad.py
    $<TARGET_FILE:export_write_files> ${CMAKE_CURRENT_BINARY_DIR}/export_files/reader /usr/share/librecad/fonts)
set_tests_properties(export_files_dxf_reader PROPERTIES TIMEOUT 300)

# A calibrated template measured in the PDF: the check bars at 100/98 and
# 100/101 of their length, and 100 mm without calibration.
add_test(NAME export_files_calibration
  COMMAND ${OTVOD4_EXPORT_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/export_check_calibration.py
    $<TARGET_FILE:otvod4-cli> ${CMAKE_CURRENT_BINARY_DIR}/export_files/calibration)
set_tests_properties(export_files_calibration PROPERTIES TIMEOUT 300)

# Elbows cut from pipe: the wrap-around templates' PDF and the cutter's DXF
# per pipe, read back with poppler and ezdxf against a numpy model of the
# mitred pipe.
add_executable(pipe_files_write pipe_files_write.cpp)
target_link_libraries(pipe_files_write PRIVATE otvod4::pdf otvod4::layout_files)
target_compile_options(pipe_files_write PRIVATE ${OTVOD4_TEST_WARNINGS})
add_test(NAME export_files_pipe
  COMMAND ${OTVOD4_EXPORT_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/pipe_files_check.py
    $<TARGET_FILE:pipe_files_write> ${CMAKE_CURRENT_BINARY_DIR}/export_files/pipe)
set_tests_properties(export_files_pipe PROPERTIES TIMEOUT 300)
