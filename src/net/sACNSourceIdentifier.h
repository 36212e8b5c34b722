#pragma once

#include "net/CID.h"

class PasswordStore;

// The console's E1.31 component identifier: made once as a random UUID and kept in the
// password store, so receivers see the same source after every restart.
class sACNSourceIdentifier {
public:
    static constexpr const char* kService = "Ostrella";
    static constexpr const char* kAccount = "UUID";

    // The stored identifier; a missing or empty one is replaced by a new, stored one.
    static CID load(PasswordStore& store);
};
