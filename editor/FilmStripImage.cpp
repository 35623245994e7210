#include "FilmStripImage.h"

void FilmStripImage::setImage (juce::Image newImage, int newNumFrames)
{
    image = std::move (newImage);
    numFrames = newNumFrames;
}

int FilmStripImage::getNumFrames() const
{
    return numFrames;
}

void FilmStripImage::drawFrame (int frameIndex, juce::Graphics& g, juce::Rectangle<int> destination) const
{
    // Both tests come first, so the frame height never divides by zero.
    if (numFrames == 0 || image.isNull())
        return;

    const auto frameHeight = image.getHeight() / numFrames;

    g.drawImage (image,
                 destination.getX(), destination.getY(), destination.getWidth(), destination.getHeight(),
                 0, frameIndex * frameHeight, image.getWidth(), frameHeight,
                 false);
}

void FilmStripImage::drawFrameForProportion (float proportion, juce::Graphics& g, juce::Rectangle<int> destination) const
{
    if (numFrames == 0 || image.isNull())
        return;

    // roundToInt maps a non-finite product to 0, so such a proportion shows frame 0.
    const auto nearest = juce::roundToInt ((float) (numFrames - 1) * proportion);
    const auto frameIndex = nearest < 0 ? 0 : (nearest >= numFrames ? numFrames - 1 : nearest);

    drawFrame (frameIndex, g, destination);
}
