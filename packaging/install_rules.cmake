# The install rules of both layouts (see CMakeLists.txt here). Included after every part, when the programs
# are known.

# Portable: one folder where the programs keep their settings and logs beside themselves.
function(suite_install_portable)
  set(programs "")
  foreach(program hop4 gridpen kel6 cmdpad menupen hop4-solve hop4-trace hop4-shot gridpen-cli)
    if(TARGET ${program})
      list(APPEND programs ${program})
    endif()
  endforeach()
  if(programs)
    install(TARGETS ${programs} RUNTIME DESTINATION .)
  endif()
  install(DIRECTORY "${SUITE_OUTPUT_DIR}/data" "${SUITE_OUTPUT_DIR}/menu" "${SUITE_OUTPUT_DIR}/icons" DESTINATION .)
  install(FILES "${SUITE_OUTPUT_DIR}/index.ini" "${SUITE_OUTPUT_DIR}/st1b.wav" DESTINATION .)
  install(FILES "${SUITE_OUTPUT_DIR}/NewFile.TXT" DESTINATION . OPTIONAL)
  install(FILES "${SUITE_OUTPUT_DIR}/udev/70-kel6-uinput.rules" DESTINATION udev OPTIONAL)
  # Desktop entries name the installed folder, which is only known when installing.
  install(CODE [[
    # id | name | comment | file argument in the folder (or -) | categories (comma-separated)
    set(entries
      "hop4|ころがれポム|ボタンひとつで あそぶ アクションゲーム|-|Game,ActionGame"
      "gridpen|gridpen ステージエディタ|ころがれポムの ステージを つくる|-|Development"
      "kel6|kel6 ランチャー|ジョイスティックや スイッチで えらぶ メニュー|index.ini|Utility,Accessibility"
      "cmdpad|cmdpad コマンドエディタ|ランチャーの コマンドを なおす|index.ini|Utility,TextEditor"
      "menupen|menupen メニューエディタ|ランチャーの メニューを つくる・なおす|index.ini|Utility,Accessibility")
    set(folder "${CMAKE_INSTALL_PREFIX}")
    file(MAKE_DIRECTORY "$ENV{DESTDIR}${folder}/applications")
    foreach(entry IN LISTS entries)
      string(REPLACE "|" ";" fields "${entry}")
      list(GET fields 0 id)
      list(GET fields 1 name)
      list(GET fields 2 comment)
      list(GET fields 3 argument)
      list(GET fields 4 categories)
      string(REPLACE "," ";" categories "${categories}")
      set(exec "\"${folder}/${id}\"")
      if(NOT argument STREQUAL "-")
        string(APPEND exec " \"${folder}/${argument}\"")
      endif()
      file(WRITE "$ENV{DESTDIR}${folder}/applications/${id}.desktop"
        "[Desktop Entry]\nType=Application\nName=${name}\nComment=${comment}\nExec=${exec}\n"
        "Path=${folder}\nIcon=${folder}/icons/${id}.xpm\nStartupWMClass=org.hop4suite.${id}\nTerminal=false\n"
        "Categories=${categories};\n")
    endforeach()
  ]])
endfunction()

# System: the FHS layout. The game and its tools go to games/ and read share/games/hop4; the other programs go
# to bin/ and read share/<program>. Per-user files go to the XDG folders of the user who runs them.
function(suite_install_system)
  set(here "${CMAKE_SOURCE_DIR}/packaging")
  foreach(entry "hop4|games|hop4" "hop4-solve|games|hop4" "hop4-trace|games|hop4" "hop4-shot|games|hop4"
                "gridpen|games|gridpen" "gridpen-cli|games|gridpen" "kel6|bin|kel6" "cmdpad|bin|cmdpad"
                "menupen|bin|kel6")
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 program)
    list(GET fields 1 folder)
    list(GET fields 2 component)
    set(component_of_${program} ${component})  # the package its desktop entry, metainfo and icon go to
    if(TARGET ${program})
      install(TARGETS ${program} RUNTIME DESTINATION ${folder} COMPONENT ${component})
    endif()
  endforeach()

  install(DIRECTORY "${SUITE_OUTPUT_DIR}/data" DESTINATION share/games/hop4 COMPONENT hop4-data)
  install(FILES "${SUITE_OUTPUT_DIR}/NewFile.TXT" DESTINATION share/gridpen COMPONENT gridpen OPTIONAL)
  install(FILES "${SUITE_OUTPUT_DIR}/index.ini" "${SUITE_OUTPUT_DIR}/st1b.wav" DESTINATION share/kel6 COMPONENT kel6)
  install(DIRECTORY "${SUITE_OUTPUT_DIR}/menu" DESTINATION share/kel6 COMPONENT kel6)
  # The virtual keyboard's rule is a package of its own: a system-wide grant that the administrator opts into.
  install(FILES "${SUITE_OUTPUT_DIR}/udev/70-kel6-uinput.rules" DESTINATION lib/udev/rules.d COMPONENT kel6-uinput)

  # Desktop entries, AppStream metainfo and icons of the graphical programs.
  set(metadata "${SUITE_METADATA_DIR}")
  foreach(entry IN LISTS SUITE_DESKTOP_PROGRAMS)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 program)
    list(GET fields 1 id)
    set(component ${component_of_${program}})
    if(NOT TARGET ${program})
      continue()
    endif()
    install(FILES "${metadata}/applications/${id}.desktop" DESTINATION share/applications COMPONENT ${component})
    install(FILES "${metadata}/metainfo/${id}.metainfo.xml" DESTINATION share/metainfo COMPONENT ${component})
    foreach(size IN LISTS SUITE_ICON_SIZES)
      install(FILES "${SUITE_ICON_DIR}/${size}x${size}/apps/${id}.png"
              DESTINATION share/icons/hicolor/${size}x${size}/apps COMPONENT ${component})
    endforeach()
  endforeach()

  # Manual pages: section 6 for the game, its tools and its map editor, section 1 for the other programs.
  foreach(page hop4.6 hop4-solve.6 hop4-trace.6 hop4-shot.6)
    install(FILES "${metadata}/man/${page}" DESTINATION share/man/man6 COMPONENT hop4)
  endforeach()
  install(FILES "${metadata}/man/gridpen.6" "${metadata}/man/gridpen-cli.6" DESTINATION share/man/man6 COMPONENT gridpen)
  install(FILES "${metadata}/man/kel6.1" DESTINATION share/man/man1 COMPONENT kel6)
  install(FILES "${metadata}/man/menupen.1" DESTINATION share/man/man1 COMPONENT kel6)
  install(FILES "${metadata}/man/cmdpad.1" DESTINATION share/man/man1 COMPONENT cmdpad)

  # Each package's guide: README.md's opening and its programs' pages of docs/ (SUITE_GUIDE_DIR), and the menu
  # reference MENUS.md with the launcher and cmdpad, STAGES.md with the game's stage tools and the map editor.
  install(FILES "${SUITE_GUIDE_DIR}/hop4/README.md" "${CMAKE_SOURCE_DIR}/docs/STAGES.md" DESTINATION share/doc/hop4
          COMPONENT hop4)
  install(FILES "${SUITE_GUIDE_DIR}/gridpen/README.md" "${CMAKE_SOURCE_DIR}/docs/STAGES.md" DESTINATION share/doc/gridpen
          COMPONENT gridpen)
  install(FILES "${SUITE_GUIDE_DIR}/kel6/README.md" "${CMAKE_SOURCE_DIR}/docs/MENUS.md" DESTINATION share/doc/kel6
          COMPONENT kel6)
  install(FILES "${SUITE_GUIDE_DIR}/cmdpad/README.md" "${CMAKE_SOURCE_DIR}/docs/MENUS.md" DESTINATION share/doc/cmdpad
          COMPONENT cmdpad)
endfunction()

if(SUITE_INSTALL_LAYOUT STREQUAL "portable")
  suite_install_portable()
else()
  suite_install_system()
endif()
