# stapelino-analyse: the computer player's log for any position, without Qt.
add_executable(stapelino-analyse
    ${CMAKE_CURRENT_LIST_DIR}/analyse_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/analyse_options.cpp
)
target_link_libraries(stapelino-analyse PRIVATE stapelino_core)
# The project turns on Qt's code generators for every target; this one has
# nothing for them.
set_target_properties(stapelino-analyse PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
