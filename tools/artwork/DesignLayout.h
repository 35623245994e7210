#pragma once

#include <juce_graphics/juce_graphics.h>

/** Design bounds of the editor's controls in the 1100 x 550 frame: the panel
    is printed around them and the preview draws the controls there.
*/
namespace DesignLayout
{
    using Box = juce::Rectangle<int>;

    inline const Box frequencyKnobs[] { { 390, 139, 132, 132 }, { 554, 139, 132, 132 }, { 716, 139, 132, 132 }, { 881, 139, 132, 132 } };
    inline const Box gainKnobs[] { { 401, 266, 108, 108 }, { 565, 266, 108, 108 }, { 727, 266, 108, 108 }, { 892, 266, 108, 108 } };
    inline const Box qKnobs[] { { 427, 394, 59, 59 }, { 590, 394, 59, 59 }, { 753, 394, 59, 59 } };
    inline const Box bandSwitches[] { { 385, 115, 40, 40 }, { 548, 115, 40, 40 }, { 711, 115, 40, 40 }, { 876, 115, 40, 40 } };

    inline const Box lowCutSlider { 862, 412, 174, 50 };
    inline const Box lowCutSwitch { 876, 393, 40, 40 };

    inline const Box inputKnob { 82, 360, 59, 59 };
    inline const Box outputKnob { 192, 360, 59, 59 };
    inline const Box mixKnob { 302, 360, 59, 59 };

    inline const Box heatKnob { 217, 148, 115, 115 };
    inline const Box driveSwitch { 196, 115, 40, 40 };
    inline const Box driveTypeSwitch { 245, 253, 53, 53 };
    inline const Box prePostSwitch { 245, 288, 53, 53 };
    inline const Box tubeDisplay { 60, 209, 141, 142 };
    inline const Box powerLamp { 94, 118, 73, 83 };

    inline const Box presetBox { 405, 509, 245, 30 };
    inline const Box previousButton { 650, 510, 28, 56 };
    inline const Box nextButton { 670, 510, 28, 56 };
    inline const Box saveButton { 715, 510, 28, 56 };
    inline const Box deleteButton { 795, 510, 28, 56 };
    inline const Box oversamplingBox { 995, 515, 40, 21 };

    /** The linear slider's frame is drawn inside its bounds less the thumb radius (12) at each end. */
    inline Box lowCutDrawnArea() { return lowCutSlider.reduced (12, 0); }
}
