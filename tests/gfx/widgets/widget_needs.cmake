# A widget switched on while a widget (or the flex layout) it needs is off must stop the build with
# an #error that names both switches. Each case compiles the widget's header against an lv_conf.h
# that turns the needed switch off; the header compiles with every switch on, so a failure is the
# switch's doing.
#   cmake -DCXX=... -DGFX_DIR=... -DWORK_DIR=... -P widget_needs.cmake
cmake_minimum_required(VERSION 3.20)
set(needs
  SLIDER:BAR DROPDOWN:LABEL TEXTAREA:LABEL
  LIST:BTN LIST:LABEL LIST:IMG LIST:FLEX
  MENU:BTN MENU:IMG MENU:LABEL MENU:FLEX
  MSGBOX:BTNMATRIX MSGBOX:BTN MSGBOX:LABEL MSGBOX:FLEX
  TABVIEW:BTNMATRIX TABVIEW:FLEX)

function(compile_header widget off result_var output_var)
  set(conf_dir ${WORK_DIR}/${widget}_without_${off})
  set(conf "#include \"${GFX_DIR}/lv_conf.h\"\n")
  if(NOT off STREQUAL "")
    string(APPEND conf "#undef LV_USE_${off}\n#define LV_USE_${off} 0\n")
  endif()
  file(WRITE ${conf_dir}/lv_conf.h "${conf}")
  string(TOLOWER ${widget} name)
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${conf_dir} -I${GFX_DIR} -x c++
                          ${GFX_DIR}/widgets/lv_${name}.h
                  RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_VARIABLE output)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

set(faults)
set(checked)
foreach(need IN LISTS needs)
  string(REPLACE ":" ";" pair ${need})
  list(GET pair 0 widget)
  list(GET pair 1 off)
  if(NOT widget IN_LIST checked)
    list(APPEND checked ${widget})
    compile_header(${widget} "" result output)
    if(NOT result EQUAL 0)
      list(APPEND faults "lv_${widget} does not compile with every switch on:\n${output}")
    endif()
  endif()
  compile_header(${widget} ${off} result output)
  string(FIND "${output}" "#error \"LV_USE_${widget} needs LV_USE_${off}" at)
  if(result EQUAL 0 OR at EQUAL -1)
    list(APPEND faults "LV_USE_${widget} with LV_USE_${off} 0 gave no #error naming both:\n${output}")
  endif()
endforeach()
if(faults)
  string(JOIN "\n" report ${faults})
  message(FATAL_ERROR "${report}")
endif()
