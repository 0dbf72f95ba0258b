#pragma once

// Touch feedback of the device. Desktops have none.
class Haptics
{
public:
    enum class Kind { heavyImpact, selectionClick };

    virtual ~Haptics() = default;
    virtual void feedback(Kind kind);

    static Haptics& instance();
    // Installs another layer; nullptr restores the platform's. Not owned.
    static void setInstance(Haptics* haptics);
};
