// TotalTarget: every still kind of target (gold of four sizes, two stones, diamond, bone,
// treasure bag, skull). Differs from BaseTarget only in the look and shape it builds for
// its kind from the kind's line of TargetKinds. Made by the level catalogue.
#pragma once

#include "targets/BaseTarget.h"

class TotalTarget : public BaseTarget {
public:
    // `kind` one of the still kinds (TargetBody::Still: 0 to 6, 9, 10, 11; asserted). The
    // caller places it.
    static TotalTarget* create(typeTarget kind);
    const char* typeName() const override { return "TotalTarget"; }
    void initEntity() override;
};
