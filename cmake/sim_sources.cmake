# Pure-logic files outside the five simulation folders that the run needs; they are compiled into `sim`
# and must not include SDL. Paths are relative to the repository root.
set(SIM_EXTRA_SOURCES
)

# Tests of those files; they run in sim_tests (and under the sanitizers).
set(SIM_EXTRA_TESTS
)
