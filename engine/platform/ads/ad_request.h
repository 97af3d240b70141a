#pragma once
// What an ad request says about the ad wanted, and the sizes and places of banners.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vb {

// The user's gender as an ad request states it.
enum class AdGender { Unknown, Male, Female };

struct AdRequest {
  // Devices that get test ads.
  std::vector<std::string> testDevices;
  // Words that describe the app's content.
  std::vector<std::string> keywords;
  // Stated gender; Unknown says nothing.
  AdGender gender = AdGender::Unknown;
  // Child-directed treatment: true tags the request as coming from a children's app; unset leaves it untagged.
  std::optional<bool> tagForChildDirectedTreatment;
  // Extra key-value pairs for the ad network.
  std::map<std::string, std::string> extras;

  // Whether the request is tagged child-directed.
  bool isChildDirected() const { return tagForChildDirectedTreatment.value_or(false); }
};

// A banner's size in density-independent units (screen pixels divided by the device scale).
struct AdSize {
  int width = 0;   // density-independent units
  int height = 0;  // density-independent units
};

// Where a banner view sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// The kinds of ad a request can be for.
enum class AdKind { Banner, Interstitial, RewardedVideo, Native };

// Name of a kind for log lines ("banner", "interstitial", ...).
const char* adKindName(AdKind kind);

}  // namespace vb
