#pragma once
// A component that scene events of the decor fixtures bind to: each call notes
// its argument, so a test sees which events were raised and in what order.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace roomy_test {

class DecorEventProbe : public engine::Component {
public:
    static std::vector<std::string>& Hits();
    void Hit(const std::string& what) { Hits().push_back(what); }
};

}  // namespace roomy_test
