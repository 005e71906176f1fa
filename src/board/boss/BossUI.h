#pragma once

#include "board/Brick.h"

namespace Tarvend::Quellmoor {

/// The boss's health bar: a green one that follows every hit, before a red one that catches up once a turn.
class BossUI : public Component {
public:
    Ref<Image> redHealthBar, greenHealthBar;
    float greenUpdateTime = 0.2f;
    float redUpdateTime = 1.0f;
    Curve curve;
    float flashThresholdPercent = 0.25f;
    Color greenHealthColor, greenHealthColorLight;
    float lerpSpeed = 5.0f;
    bool endPending = false; ///< The boss is beaten.

    void InitBossUI(HealthComponent& health);
    void ForceBossHealth(HealthComponent& health) { InitBossUI(health); }
    void updateBossHealth(bool red);

private:
    void onUpdate() override;
    float currentHealth() const;

    Ref<HealthComponent> hc;
    float maxHealth = 1.0f;
};

/// The streaks that show on which side the desert boss's wind blows.
class WindManager : public Component {
public:
    Ref<Object> rightWindObj, leftWindObj;
    std::vector<Ref<Image>> rightWinds, leftWinds;
    float speed = 1.0f; ///< Units a frame.
    float minY = 0.0f;  ///< A streak that sinks below this begins again at `startY`.
    float startY = 0.0f;
    bool right = true;

    void InitWind(bool onRight);
    void SwitchWind();
    void SpeedUp();
    void SlowDown();

private:
    void onUpdate() override;
    void showSide() const;
    void blow(float speedFactor, float alpha);

    float activeSpeed = 0.0f;
};

} // namespace Tarvend::Quellmoor
