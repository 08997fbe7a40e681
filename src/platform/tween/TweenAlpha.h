#pragma once

// A component whose opacity a fade tween can drive (images, labels, renderers). A tween
// animation of type Fade finds the first component on its object that implements this.
class TweenAlpha {
public:
    virtual ~TweenAlpha() = default;
    virtual float GetTweenAlpha() const = 0;
    virtual void SetTweenAlpha(float alpha) = 0;
};
