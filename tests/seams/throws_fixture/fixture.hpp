// The exported functions of the exported-throws check's fixture libraries:
// each is a form the check must read the same way at every optimisation
// level (exported_throws_test.cpp holds what it must say of each).
#ifndef ZEX_TESTS_SEAMS_THROWS_FIXTURE_HPP
#define ZEX_TESTS_SEAMS_THROWS_FIXTURE_HPP

#define FX_EXPORT extern "C" __attribute__((visibility("default")))

FX_EXPORT int fx_throw_direct(int n);
FX_EXPORT int fx_throw_tail(int n);
FX_EXPORT int fx_catch_all(int n);
FX_EXPORT int fx_catch_exception(int n);
FX_EXPORT int fx_catch_bad_alloc(int n);
FX_EXPORT int fx_catch_narrow(int n);
FX_EXPORT int fx_noexcept_alloc(int n) noexcept;
FX_EXPORT int fx_noexcept_sound(int n) noexcept;
FX_EXPORT int fx_switch_sound(int k);
FX_EXPORT int fx_switch_throws(int k);
FX_EXPORT int fx_via_peer(int n);
FX_EXPORT int fx_via_peer_guarded(int n);
FX_EXPORT int fx_peer_sound_user(int n);

// Not exported: throws when n is above 3.
int fx_hidden_thrower(int n);

// The peer library's, reached from the first through the global offset table.
FX_EXPORT int fx_peer_throws(int n);
FX_EXPORT int fx_peer_sound(int n);

#endif
