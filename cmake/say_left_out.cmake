# Says what this build left out for want of a tool, in the reader's
# language: Russian where the locale's messages are (LC_ALL, LC_MESSAGES,
# LANG: the first that is set decides), English otherwise. FILE names the
# lists, FILE.en and FILE.ru, one line each.

set(language en)
foreach(variable LC_ALL LC_MESSAGES LANG)
  if(NOT "$ENV{${variable}}" STREQUAL "")
    if("$ENV{${variable}}" MATCHES "^ru([_.@]|$)")
      set(language ru)
    endif()
    break()
  endif()
endforeach()
file(STRINGS ${FILE}.${language} lines ENCODING UTF-8)
if(NOT lines)
  return()
endif()
if(language STREQUAL ru)
  message(NOTICE "На этой машине не запускаются некоторые тесты:")
else()
  message(NOTICE "Some tests do not run on this machine:")
endif()
foreach(line IN LISTS lines)
  message(NOTICE "  - ${line}")
endforeach()
