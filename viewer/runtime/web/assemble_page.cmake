cmake_minimum_required(VERSION 3.25)
# Makes the one-file page: the page's template with its style, its script and the
# program's script (which carries the WebAssembly and the frames) written into it.
# The licence texts of the page's components travel in an HTML comment at its top.
# Run as: cmake -DPROGRAM=... -DPAGE_DIR=... -DPAGE_SCRIPTS=a.js|b.js -DOUTPUT=...
#               -DNOTICES=a.txt|b.txt -P assemble_page.cmake
file(READ "${PAGE_DIR}/dulvokidney.html.in" page)
file(READ "${PAGE_DIR}/page.css" style)
# The page's script files share one scope, the page's own, and nothing of them is left
# on the window object.
string(REPLACE "|" ";" page_scripts "${PAGE_SCRIPTS}")
set(parts "")
foreach(page_script IN LISTS page_scripts)
  file(READ "${PAGE_DIR}/${page_script}" part)
  string(APPEND parts "\n${part}")
endforeach()
set(script "(function () {\n'use strict';\n${parts}})();")
file(READ "${PROGRAM}" program)

# The program sits in a script element that the browser does not run: the page starts it
# in a worker. Its text must not close that element early, nor open an HTML comment.
string(REGEX MATCH "<[/][sS][cC][rR][iI][pP][tT]|<!--" early_end "${program}")
if(early_end)
  message(FATAL_ERROR "${PROGRAM} holds '${early_end}', which would break the page")
endif()

# Each text under a heading of its file's name; none may end the comment early.
string(REPLACE "|" ";" notice_files "${NOTICES}")
set(notices "")
foreach(notice_file IN LISTS notice_files)
  file(READ "${notice_file}" text)
  string(REGEX MATCH "<!--|-->|--!>" comment_end "${text}")
  if(comment_end)
    message(FATAL_ERROR "${notice_file} holds '${comment_end}', which would break the page")
  endif()
  get_filename_component(component "${notice_file}" NAME_WE)
  string(STRIP "${text}" text)
  string(APPEND notices "\n==== ${component} ====\n\n${text}\n")
endforeach()

# The page needs nothing from any network, and says so: only its own style and script
# (by their hashes, as the elements hold them), the program's worker from the blob the
# script makes of it, and the WebAssembly the worker compiles. No request goes out, to
# any server or any address.
function(base64_of_hex hex out)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" length)
  set(text "")
  set(at 0)
  while(at LESS length)
    string(SUBSTRING "${hex}" ${at} 6 group)
    string(LENGTH "${group}" group_length)
    set(bytes 3)
    if(group_length EQUAL 2)
      string(APPEND group "0000")
      set(bytes 1)
    elseif(group_length EQUAL 4)
      string(APPEND group "00")
      set(bytes 2)
    endif()
    math(EXPR value "0x${group}")
    foreach(shift 18 12 6 0)
      math(EXPR index "(${value} >> ${shift}) & 63")
      string(SUBSTRING "${alphabet}" ${index} 1 digit)
      list(APPEND digits "${digit}")
    endforeach()
    list(JOIN digits "" four)
    set(digits "")
    if(bytes EQUAL 1)
      string(SUBSTRING "${four}" 0 2 four)
      string(APPEND four "==")
    elseif(bytes EQUAL 2)
      string(SUBSTRING "${four}" 0 3 four)
      string(APPEND four "=")
    endif()
    string(APPEND text "${four}")
    math(EXPR at "${at} + 6")
  endwhile()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
function(content_hash text out)
  string(SHA256 hex "${text}")
  base64_of_hex("${hex}" digest)
  set(${out} "'sha256-${digest}'" PARENT_SCOPE)
endfunction()
# The elements hold their text between a line break after the opening tag and one
# before the closing tag.
content_hash("\n${style}\n" style_hash)
content_hash("\n${script}\n" script_hash)
# The page's empty icon is a data: image, which keeps a browser from asking its server for
# one.
string(CONCAT policy "default-src 'none'; "
  "style-src ${style_hash}; script-src ${script_hash} 'wasm-unsafe-eval'; "
  "worker-src blob:; img-src data:; base-uri 'none'; form-action 'none'")
string(REPLACE "@CONTENT_SECURITY_POLICY@" "${policy}" page "${page}")

string(REPLACE "@PAGE_CSS@" "${style}" page "${page}")
string(REPLACE "@PAGE_JS@" "${script}" page "${page}")
string(REPLACE "@PROGRAM@" "${program}" page "${page}")
string(REPLACE "@NOTICES@" "${notices}" page "${page}")
file(WRITE "${OUTPUT}.tmp" "${page}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
