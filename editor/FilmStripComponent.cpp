#include "editor/FilmStripComponent.h"

FilmStripComponent::FilmStripComponent (const std::atomic<float>* levelSource, float frameOpacity)
    : source (levelSource)
    , opacity (frameOpacity)
{
}

FilmStripComponent::~FilmStripComponent() = default;

void FilmStripComponent::paint (juce::Graphics& g)
{
    g.setOpacity (opacity);

    // The frame index is clamped by the strip, so the level is used as it is.
    const auto level = source->load();
    filmStrip.drawFrameForProportion (level, g, getLocalBounds());
}

void FilmStripComponent::timerCallback()
{
    repaint();
}

void FilmStripComponent::setFilmStrip (juce::Image image, int numFrames)
{
    filmStrip.setImage (std::move (image), numFrames);
    startTimerHz (30);
}
