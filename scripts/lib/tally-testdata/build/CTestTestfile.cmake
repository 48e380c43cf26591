# A build folder after a test run, as the tally sees it: the GoogleTest
# programs ask for their result files; the other tests are plain commands.
add_test(mixed_cases "true" "--gtest_output=xml:test-results/mixed_cases.xml")
add_test(exits_early "true" "--gtest_output=xml:test-results/exits_early.xml")
add_test(leaks_at_exit "true" "--gtest_output=xml:test-results/leaks_at_exit.xml")
add_test(retried "true" "--gtest_output=xml:test-results/retried.xml")
add_test(never_started "true" "--gtest_output=xml:test-results/never_started.xml")
add_test(filter_matches_nothing "true" "--gtest_output=xml:test-results/filter_matches_nothing.xml")
add_test(only_disabled "true" "--gtest_output=xml:test-results/only_disabled.xml")
add_test(only_skipped "true" "--gtest_output=xml:test-results/only_skipped.xml")
add_test(seed_passes "true")
add_test(fuzz_fails "true")
add_test(switched_off "true")
set_tests_properties(switched_off PROPERTIES DISABLED ON)
