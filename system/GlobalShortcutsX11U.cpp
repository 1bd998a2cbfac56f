// Global shortcuts on X11: a passive grab of the key on the root window, once for each state of Caps Lock and
// Num Lock, so the shortcut works whether they are on or not. A grab that another program holds already fails
// with BadAccess, and the shortcut is then not had.

#include "system/GlobalShortcutsU.h"
#include "system/X11AtomsU.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QHash>

#include <cstdlib>
#include <vector>

namespace {
// Num Lock is taken as Mod2 here; it is not read from the server's modifier mapping.
constexpr uint16_t numLock = XCB_MOD_MASK_2;
// Every grab is made, undone and matched across these four lock combinations, so each shortcut
// holds four passive grabs on the server.
const uint16_t lockStates[] = {0, XCB_MOD_MASK_LOCK, numLock, XCB_MOD_MASK_LOCK | numLock};

// What one registered shortcut holds: a keycode of the current layout and the core modifier bits,
// without any lock bits.
struct TGrab
{
    xcb_keycode_t key = 0;
    uint16_t modifiers = 0;
};

// The keys a shortcut may use: letters, digits and function keys, as X11 names them.
xcb_keysym_t KeySym(Qt::Key key)
{
    // Qt numbers letters by their upper-case ASCII codes, while the X11 keysyms for them are
    // lower-case: Qt::Key_C gives 'a' + 2 = 'c'. Digits have the same codes in both, and F1 to F12
    // run consecutively in each.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return xcb_keysym_t('a' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return xcb_keysym_t(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return xcb_keysym_t(0xffbe + (key - Qt::Key_F1));
    return 0;
}

// Alt maps to Mod1 and Meta to Mod4, so Ctrl+Alt gives CONTROL | MOD_1; any other Qt modifier adds
// nothing.
uint16_t ModifierMask(Qt::KeyboardModifiers modifiers)
{
    uint16_t mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::AltModifier)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & Qt::MetaModifier)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

class TX11GlobalShortcuts final : public TGlobalShortcuts, public QAbstractNativeEventFilter
{
public:
    // Grabs go on the root window of the first screen in the setup. The filter is installed at
    // once, so presses are seen as soon as any grab exists.
    explicit TX11GlobalShortcuts(xcb_connection_t* connection)
        : connection_(connection), root_(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    // The filter is removed first so that no Activated is emitted during teardown. The flush sends
    // the queued ungrabs to the server at once.
    ~TX11GlobalShortcuts() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        for (const TGrab& grab : std::as_const(grabs_))
            Ungrab(grab);
        xcb_flush(connection_);
    }

    // Re-registering an id drops its old grab first, and an empty sequence just clears it and
    // succeeds. Only a single combination with a key and at least one of Shift, Control, Alt or
    // Meta is accepted.
    bool Register(int id, const QKeySequence& keys) override
    {
        if (grabs_.contains(id)) {
            Ungrab(grabs_.take(id));
            xcb_flush(connection_);
        }
        if (keys.isEmpty())
            return true;
        if (keys.count() != 1)
            return false;
        const QKeyCombination combination = keys[0];
        const TGrab grab {KeyCode(KeySym(combination.key())), ModifierMask(combination.keyboardModifiers())};
        // Without a modifier the key would be taken from every program.
        if (grab.key == 0 || grab.modifiers == 0)
            return false;
        // Each request is checked by waiting for the server's answer, so a BadAccess in any of the
        // four lock states means the shortcut is not had.
        bool had = true;
        for (uint16_t locks : lockStates) {
            const xcb_void_cookie_t cookie = xcb_grab_key_checked(connection_, 1, root_, grab.modifiers | locks,
                                                                  grab.key, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
                free(error);
                had = false;
            }
        }
        // All four combinations are released even when only some failed. UngrabKey frees only this
        // client's grabs, so another program's grabs stay.
        if (!had) {
            Ungrab(grab);
            xcb_flush(connection_);
            return false;
        }
        grabs_.insert(id, grab);
        return true;
    }

    // Returning true keeps the press from reaching Qt's own key handling.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit of the type marks an event sent by another client, so it is masked off
        // before comparing.
        if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
            return false;
        const auto* press = static_cast<const xcb_key_press_event_t*>(message);
        // The lock bits are dropped to match the stored modifiers. Only the low eight modifier
        // bits are kept, so pointer-button bits in the state cannot spoil the match.
        const uint16_t modifiers = press->state & ~(XCB_MOD_MASK_LOCK | numLock) & 0xff;
        // The first grab with an equal keycode and modifiers wins, and its id is what Activated
        // reports.
        for (auto grab = grabs_.cbegin(); grab != grabs_.cend(); ++grab) {
            if (grab->key == press->detail && grab->modifiers == modifiers) {
                emit Activated(grab.key());
                return true;
            }
        }
        return false;
    }

private:
    // Queues the ungrabs without flushing; every caller flushes afterwards.
    void Ungrab(const TGrab& grab)
    {
        for (uint16_t locks : lockStates)
            xcb_ungrab_key(connection_, grab.key, root_, grab.modifiers | locks);
    }

    // The key that gives the symbol without Shift, as the keyboard is laid out now; 0 when none does.
    xcb_keycode_t KeyCode(xcb_keysym_t symbol) const
    {
        // Only the first keysym column of each keycode is compared. The whole keycode range comes
        // in one request: min 8 and max 255 give 248 keys.
        if (symbol == 0)
            return 0;
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
            connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, uint8_t(count)), nullptr);
        // A failed request gives 0, which Register treats as an unusable key.
        if (!mapping)
            return 0;
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping);
        const int perKey = mapping->keysyms_per_keycode;
        xcb_keycode_t found = 0;
        for (int index = 0; index < count && !found; ++index) {
            if (perKey > 0 && symbols[index * perKey] == symbol)
                found = xcb_keycode_t(setup->min_keycode + index);
        }
        free(mapping);
        return found;
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
    QHash<int, TGrab> grabs_;
};
}

std::unique_ptr<TGlobalShortcuts> CreatePlatformGlobalShortcuts()
{
    // Without an X11 connection the caller gets nullptr, as on Windows.
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return nullptr;
    return std::make_unique<TX11GlobalShortcuts>(connection);
}
