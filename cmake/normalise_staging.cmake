# CPack runs this on its staging folder before writing an archive: every file and folder gets
# the last commit's time and the modes a release has (0755 for folders and programs, 0644 for
# the rest), whatever the umask or the clock of the build, so archives repeat byte for byte.
foreach(folder ${CPACK_TEMPORARY_INSTALL_DIRECTORY} ${CPACK_TEMPORARY_DIRECTORY})
  if(NOT IS_DIRECTORY "${folder}")
    continue()
  endif()
  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${folder}/*")
  foreach(entry ${entries} ${folder})
    if(IS_DIRECTORY "${entry}" OR entry MATCHES "/bin/sablewind$")
      file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
           WORLD_READ WORLD_EXECUTE)
    else()
      file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
    execute_process(COMMAND touch -h -d @${CPACK_SABLEWIND_EPOCH} "${entry}")
  endforeach()
endforeach()
