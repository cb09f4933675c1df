# The tests need GoogleTest and programs the viewer does not (scripts/install-deps.sh test).
# Without them the viewer and its tools still configure and build, and CMake says what it
# leaves out; the test command sets CHANNELS_REQUIRE_TESTS, so that a missing one stops it
# instead of a test quietly not running.
option(CHANNELS_REQUIRE_TESTS "Stop when something the tests need is missing" OFF)

# channels_missing_test_tool(WHAT CONSEQUENCE): says that WHAT is not installed and what comes
# of it, or stops where the tests are required.
function(channels_missing_test_tool what consequence)
  set(hint "bash scripts/install-deps.sh test installs it")
  if(CHANNELS_REQUIRE_TESTS)
    message(FATAL_ERROR "${what} is not installed, and the tests need it (${hint})")
  endif()
  message(STATUS "${what} is not installed: ${consequence} (${hint})")
endfunction()
