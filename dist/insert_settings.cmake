# SPDX-License-Identifier: GPL-2.0-or-later
# cmake -DPAGE=ovatium.6 -DENTRIES=settings.roff -P insert_settings.cmake: the manual page
# PAGE.in with the settings table's entries in place of its SETTINGS line, into PAGE.
file(READ ${PAGE}.in page)
file(READ ${ENTRIES} entries)
set(marker ".\\\" SETTINGS:")
string(FIND "${page}" "${marker}" at)
if(at LESS 0)
  message(FATAL_ERROR "${PAGE}.in has no SETTINGS line")
endif()
string(SUBSTRING "${page}" 0 ${at} head)
string(SUBSTRING "${page}" ${at} -1 rest)
string(FIND "${rest}" "\n" end)
math(EXPR end "${end} + 1")
string(SUBSTRING "${rest}" ${end} -1 tail)
file(WRITE ${PAGE} "${head}${entries}${tail}")
