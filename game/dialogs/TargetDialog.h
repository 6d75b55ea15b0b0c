#pragma once

#include <functional>
#include <type_traits>

#include "engine/events/Event.h"
#include "game/dialogs/Dialog.h"

namespace tw {
class Node;
}  // namespace tw

namespace tarnwick {

// A dialog that reports its outcome to two listeners, left and right, each called with the
// dialog itself, and answers the device's back key with the right one (unless a dialog with
// tag Dialog::kDialogTag is open on top of it). The dialog does not own the listeners' targets: they must
// outlive it (the opener is normally the dialog's parent).
class TargetDialog : public Dialog {
public:
    using Listener = std::function<void(tw::Node*)>;

    // Dialog's initialisation, then the back-key listener.
    bool init() override;

    void setLeftListener(Listener listener) { leftListener_ = std::move(listener); }
    void setRightListener(Listener listener) { rightListener_ = std::move(listener); }
    // A target and one of its operations taking a node: setRightListener(this, &HomeScene::removeDialog).
    template <class Target, class Owner, class Arg>
    void setLeftListener(Target* target, void (Owner::*operation)(Arg*)) {
        setLeftListener(bind(target, operation));
    }
    template <class Target, class Owner, class Arg>
    void setRightListener(Target* target, void (Owner::*operation)(Arg*)) {
        setRightListener(bind(target, operation));
    }
    bool hasLeftListener() const { return static_cast<bool>(leftListener_); }
    bool hasRightListener() const { return static_cast<bool>(rightListener_); }

    // (Re)registers the back-key listener.
    void startListener();
    // Removes the back-key listener; a dialog opening another over itself calls it first.
    void stopListener();
    bool isListening() const { return static_cast<bool>(keyListener_); }

    // The back key calls the right listener when no child has tag Dialog::kDialogTag.
    virtual void onKeyPressed(tw::KeyCode code, tw::Event* event);

    // A listener operation for a dialog that opened another: removes `node` with clean-up,
    // then answers the back key again once no child with tag Dialog::kDialogTag is left.
    void removeDialog(tw::Node* node);

    const char* getTypeName() const override { return "TargetDialog"; }

protected:
    TargetDialog() = default;
    void callLeftListener();
    void callRightListener();

    Listener leftListener_;
    Listener rightListener_;
    tw::RefPtr<tw::EventListenerKeyboard> keyListener_;

private:
    template <class Target, class Owner, class Arg>
    static Listener bind(Target* target, void (Owner::*operation)(Arg*)) {
        static_assert(std::is_base_of_v<Owner, Target>, "the operation must belong to the target");
        if (!target || !operation) return nullptr;
        return [target, operation](tw::Node* node) { (target->*operation)(node); };
    }
};

}  // namespace tarnwick
