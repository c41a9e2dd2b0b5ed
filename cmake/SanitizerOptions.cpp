// The sanitizers' settings for every program of a KAVTO_SANITIZE build: the
// runtime reads them before main, and ASAN_OPTIONS or UBSAN_OPTIONS in the
// environment still override single settings.

extern "C" {

const char* __asan_default_options()
{
    return "detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
           ":strict_string_checks=1:check_initialization_order=1:strict_init_order=1";
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
}
