#pragma once
namespace kl {
// The music channel, three effect channels, the volume transform and the sounds.
class SoundBank {
public:
    virtual ~SoundBank() = default;
};
}  // namespace kl
