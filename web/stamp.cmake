# SPDX-License-Identifier: GPL-2.0-or-later
# The web edition's version: a hash of every file the page loads, written into the page
# (which asks for each file with ?v=VERSION) and its service worker (which keeps them by
# it). Run after the program and the files are in WEB_DIR:
#   cmake -DWEB_DIR=... -DSOURCE_DIR=... -DFILES=a,b,... -P stamp.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(sums "")
foreach(file IN LISTS FILES)
  file(SHA256 ${WEB_DIR}/${file} sum)
  string(APPEND sums "${file} ${sum}\n")
endforeach()
file(SHA256 ${SOURCE_DIR}/web/index.html sum)
file(SHA256 ${SOURCE_DIR}/web/sw.js sum2)
string(APPEND sums "index.html ${sum}\nsw.js ${sum2}\n")
string(SHA256 build "${sums}")
string(SUBSTRING ${build} 0 16 BUILD)
list(JOIN FILES "', '" joined)
set(FILES "['${joined}']")
configure_file(${SOURCE_DIR}/web/index.html ${WEB_DIR}/index.html @ONLY)
configure_file(${SOURCE_DIR}/web/sw.js ${WEB_DIR}/sw.js @ONLY)
