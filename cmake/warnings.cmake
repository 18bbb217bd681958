# One warning set for every target of ours; third-party headers come in as system headers.
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wshadow
  $<$<BOOL:${WARNINGS_AS_ERRORS}>:-Werror>)
