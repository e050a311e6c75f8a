// TotalTarget: every still kind of target (gold of four sizes, two stones, diamond, bone,
// treasure bag, skull). Differs from BaseTarget only in the look and shape it builds for
// its kind. Made by the level catalogue.
#pragma once

#include "targets/BaseTarget.h"

class TotalTarget : public BaseTarget {
public:
    // `kind` one of the still kinds 0 to 6, 9, 10, 11. The caller places it.
    static TotalTarget* create(typeTarget kind);
    const char* typeName() const override { return "TotalTarget"; }
    void initEntity() override;
};
