#pragma once
// Names each case of a parameterised table after the case's own `name` field: the last argument
// of INSTANTIATE_TEST_SUITE_P.

#include <string>

namespace lumivare::testing {

struct CaseName {
    template <typename Info>
    std::string operator()(const Info &test) const
    {
        return std::string(test.param.name);
    }
};

} // namespace lumivare::testing
