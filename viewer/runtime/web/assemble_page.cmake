cmake_minimum_required(VERSION 3.25)
# Makes the one-file page: the page's template with its style, its script and the
# program's script (which carries the WebAssembly and the frames) written into it.
# The licence texts of the page's components travel in an HTML comment at its top.
# Run as: cmake -DPROGRAM=... -DPAGE_DIR=... -DOUTPUT=... -DNOTICES=a.txt|b.txt
#               -P assemble_page.cmake
file(READ "${PAGE_DIR}/dulvokidney.html.in" page)
file(READ "${PAGE_DIR}/page.css" style)
file(READ "${PAGE_DIR}/page.js" script)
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

string(REPLACE "@PAGE_CSS@" "${style}" page "${page}")
string(REPLACE "@PAGE_JS@" "${script}" page "${page}")
string(REPLACE "@PROGRAM@" "${program}" page "${page}")
string(REPLACE "@NOTICES@" "${notices}" page "${page}")
file(WRITE "${OUTPUT}.tmp" "${page}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
