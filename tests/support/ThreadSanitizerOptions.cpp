// ThreadSanitizer's settings for the test programs, built into them so that any
// way of running them gets the same (TSAN_OPTIONS still adds to them).
//
// die_after_fork=0: the usage-report sender's kill test forks a child that starts
// the sender's thread and is then killed; the child runs nothing else.
// ROOMY_TSAN_OPTIONS: where the symbolizer is, from the build (tests/CMakeLists.txt).
extern "C" const char* __tsan_default_options();
extern "C" const char* __tsan_default_options() { return "die_after_fork=0 " ROOMY_TSAN_OPTIONS; }
