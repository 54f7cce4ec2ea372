#pragma once
// AddsCalling: how scenes ask for a rewarded video. The ad networks come with
// the advertising layer; until it is wired in, a request is logged and ends.
namespace game {

class AddsCalling {
public:
    static void Show_Rewarded_Ads();
    static constexpr const char* kNoProviderLine = "No ad provider is set up; rewarded video not shown";
};

}  // namespace game
