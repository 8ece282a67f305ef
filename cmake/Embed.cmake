# Turns a text file into a C++ raw string literal include.
file(READ ${IN} content)
set(delim "FORM_TEXT")
file(WRITE ${OUT} "R\"${delim}(${content})${delim}\"\n")
