#pragma once

#include "scripts/frontend/MenuSupport.h"
#include "scripts/ScriptFrame.h"

namespace scripts {

// The title screen: one of five colour schemes (advanced for the next visit), the jingle and
// the title music, and the ten title letters, the play button and five entrance actors
// animated on fixed timers. Once the play button has started the switch (`_InTransition`), no
// new letter wave or nudge starts.
class SceneEvents_17 : public GameSceneScript {
public:
    SceneEvents_17(int placeholder, const zorvane::lang::Value& engine);

    double _ColorNumber = 5;
    menu::ActorRef _Cover;
    double _XofCover = 0;
    double _YofCoverInCenter = 0;
    bool _Exiting = false;
    double _FrameScaleWidth = 0;
    double _FrameScaleHeight = 0;
    bool _PushformOut = true;
    double _ColorNumber2 = 0;
    menu::ActorRef _Frame;

    void init() override;
    void _customEvent_PushOutTitle();
    void _customEvent_PushInTitle();
    void _customEvent_PushInAllLetters();
    void _customEvent_FrameScaling();

    // The title's letters, by placed id, in their order.
    static constexpr int LETTERS[] = {161, 163, 173, 174, 164, 172, 165, 171, 175, 176};

    static void registerClass();

private:
    bool playButtonLeaving() const;
    void entrance();
    void nudge();
    std::weak_ptr<SceneEvents_17> weakSelf();
};

} // namespace scripts
