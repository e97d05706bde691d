// Compiled into every program and test of the sanitizer build only. The leak checker finds this function
// by its name and leaves unreported what its list names: memory that a few system libraries keep for the
// life of the process. So the program run by hand is checked exactly as the test suite is. An entry
// matches a leak when any frame of the allocating call stack lies in that library, so the list names only
// libraries that never call back into our code: a leak of ours can never hide behind one of them. (Qt's
// and GLib's libraries run our event handlers and test functions and must never stand here.)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"       // a buffer it keeps once the program has talked to the session bus
           "leak:libfontconfig.so\n";  // the font patterns it caches
}
