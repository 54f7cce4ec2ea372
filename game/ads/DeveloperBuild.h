#pragma once
// A developer build is made with ROOMY_DEVELOPER_BUILD defined
// (cmake -DCMAKE_CXX_FLAGS=-DROOMY_DEVELOPER_BUILD); players' and test builds are not.
namespace game {

#ifdef ROOMY_DEVELOPER_BUILD
inline constexpr bool kDeveloperBuild = true;
#else
inline constexpr bool kDeveloperBuild = false;
#endif

}  // namespace game
