# Pure-logic files outside the five simulation folders that the run needs; they are compiled into `sim`
# and must not include SDL. Paths are relative to the repository root.
set(SIM_EXTRA_SOURCES
  src/audio/Cues.cpp
  src/rooms/SideRoom.cpp
  src/shell/ControlAction.cpp
  src/shell/ControlLayout.cpp
  src/shell/ControlLayoutSetting.cpp
  src/shell/InputRouter.cpp
  src/shell/MouseTouch.cpp
  src/shell/StartupLoadList.cpp
  src/shell/UILayout.cpp
  src/world/CombatArtSheets.cpp
  src/world/Contour.cpp
  src/world/EnemyArt.cpp
  src/world/ExperienceArt.cpp
  src/world/GrowthArt.cpp
  src/world/HeroPose.cpp
  src/world/IconTables.cpp
  src/world/Motion.cpp
  src/world/PolygonMath.cpp
  src/world/Regions.cpp
  src/world/SheetCatalog.cpp
  src/world/TravelerShape.cpp
)

# Tests of those files; they run in sim_tests (and under the sanitizers).
set(SIM_EXTRA_TESTS
  tests/shell/ControlLayoutTest.cpp
  tests/shell/InputRouterTest.cpp
  tests/shell/MouseTouchTest.cpp
  tests/shell/StartupLoadListTest.cpp
  tests/shell/UILayoutTest.cpp
  tests/world/ContourTest.cpp
  tests/world/HeroPoseTest.cpp
  tests/world/MotionTest.cpp
  tests/world/PolygonMathTest.cpp
  tests/world/SheetCatalogTest.cpp
  tests/world/SheetTablesTest.cpp
)
