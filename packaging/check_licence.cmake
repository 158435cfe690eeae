# The licence is stated alike in the three places a packager reads it: the
# LICENSE file at the root, the package's copyright file and the AppStream
# metadata's project_license.
#   cmake -DROOT=<source folder> -DMETAINFO=<metainfo file> -P this
file(READ ${ROOT}/packaging/copyright copyright)
file(READ ${ROOT}/LICENSE licence)
file(READ ${METAINFO} metainfo)
set(faults "")

string(REGEX MATCH "\nLicense: ([^\n]+)" _ "${copyright}")
set(name "${CMAKE_MATCH_1}")
string(REGEX MATCH "<project_license>([^<]+)</project_license>" _ "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL name)
  string(APPEND faults "the metadata says '${CMAKE_MATCH_1}', the copyright file '${name}'\n")
endif()

# The copyright file's licence text, as Debian writes it (each line indented
# by one blank, an empty line as " ."), must be the LICENSE file's own text
# from its first paragraph of terms on.
string(REGEX MATCH "\nLicense: [^\n]+\n(( [^\n]*\n?)+)" _ "${copyright}")
string(REGEX REPLACE "(^|\n) \\.(\n|$)" "\\1\\2" terms "${CMAKE_MATCH_1}")
string(REGEX REPLACE "(^|\n) " "\\1" terms "${terms}")
string(STRIP "${terms}" terms)
string(FIND "${licence}" "${terms}" at)
if(terms STREQUAL "" OR at EQUAL -1)
  string(APPEND faults "LICENSE does not hold the copyright file's licence text\n")
endif()
string(FIND "${licence}" "${name} License" titled)
if(titled EQUAL -1)
  string(APPEND faults "LICENSE does not name the licence '${name}'\n")
endif()

if(faults)
  message(FATAL_ERROR "${faults}")
endif()
