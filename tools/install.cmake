# cmake --install: the suite as one portable folder (the programs keep their settings and logs beside
# themselves, so install it where the user may write, e.g. cmake --install build --prefix ~/hop4-suite):
#   <prefix>/hop4 gridpen kel6 cmdpad menupen  the programs, side by side
#   <prefix>/hop4-solve                   the stage solver, which gridpen's "完走チェック" runs
#   <prefix>/data/                        the game's pictures, sounds, music, font and stages
#   <prefix>/index.ini menu/ st1b.wav    the launcher's sample menu, its pictures and its sound
#   <prefix>/NewFile.TXT                  the map editor's blank map (shipped by mapeditor/)
#   <prefix>/udev/70-kel6-uinput.rules    the launcher's udev rule for its virtual keyboard (launcher/data)
#   <prefix>/icons/*.xpm                  one icon per program
#   <prefix>/applications/*.desktop       one desktop entry per program, pointing into <prefix>
#                                         (copy them to ~/.local/share/applications to see them in menus)
# Called at the end of the top-level directory, when the programs of every part are known.
function(suite_install_rules)
  set(programs "")
  foreach(program hop4 gridpen kel6 cmdpad menupen hop4-solve)
    if(TARGET ${program})
      list(APPEND programs ${program})
    endif()
  endforeach()
  if(programs)
    install(TARGETS ${programs} RUNTIME DESTINATION .)
  endif()
  install(DIRECTORY "${SUITE_OUTPUT_DIR}/data" "${SUITE_OUTPUT_DIR}/menu" "${SUITE_OUTPUT_DIR}/icons" DESTINATION .)
  install(FILES "${SUITE_OUTPUT_DIR}/index.ini" "${SUITE_OUTPUT_DIR}/st1b.wav" DESTINATION .)
  # The map editor's blank map comes with the map editor (mapeditor/data).
  install(FILES "${SUITE_OUTPUT_DIR}/NewFile.TXT" DESTINATION . OPTIONAL)
  # The udev rule comes with the launcher (launcher/data); README, "Running on a desktop", activates it.
  install(FILES "${SUITE_OUTPUT_DIR}/udev/70-kel6-uinput.rules" DESTINATION udev OPTIONAL)
  # Desktop entries name the installed folder, which is only known when installing.
  install(CODE [[
    # id | name | comment | file argument in the folder (or -) | categories (comma-separated)
    set(entries
      "hop4|ころがれポム|ボタンひとつで あそぶ アクションゲーム|-|Game,ActionGame"
      "gridpen|gridpen ステージエディタ|ころがれポムの ステージを つくる|-|Game,Development"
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
        "Path=${folder}\nIcon=${folder}/icons/${id}.xpm\nTerminal=false\nCategories=${categories};\n")
    endforeach()
  ]])
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL suite_install_rules)
