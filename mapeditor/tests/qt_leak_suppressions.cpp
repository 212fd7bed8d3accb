// Leaks that system libraries report at exit (font configuration, Qt's platform plugins) are not ours.
// LeakSanitizer asks this hook for suppressions, so the window tests stay clean even when the test
// environment's LSAN_OPTIONS do not reach them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libQt6\nleak:libX11\nleak:libxcb\nleak:libglib\nleak:libdbus\n";
}
