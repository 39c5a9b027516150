#pragma once
// The game's managers are process-wide single instances made on first use and
// never destroyed. A manager derives from kel::Singleton<Manager> (reference
// counted, so the engine may hold it) or kel::Singleton<Manager,
// kel::SingletonBase> (a plain object, for the JSON reader).
#include <cstdio>
#include <cstdlib>

#include "kiln/base/ref.h"

namespace kel {

class SingletonBase {};

template <class T, class Base = kiln::Ref>
class Singleton : public Base {
public:
    static T* getInstance() {
        if (!sm_pInst) sm_pInst = new T();
        return sm_pInst;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    // A second instance next to the one getInstance() made is a programming
    // error. This check stays on in release builds too, unlike assert().
    Singleton() {
        if (sm_pInst != 0) {
            std::fprintf(stderr, "Assertion failed: sm_pInst == 0 (a second %s singleton)\n", "kel::Singleton");
            std::fflush(stderr);
            std::abort();
        }
    }
    ~Singleton() = default;

    static T* sm_pInst;
};

template <class T, class Base>
T* Singleton<T, Base>::sm_pInst = nullptr;

}  // namespace kel
