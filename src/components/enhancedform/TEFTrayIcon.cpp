/*
 * Keeps a form's notification-area icon in step with its settings. Setters that change what is
 * shown end in Update, which compares isActive with m_shown and adds, modifies or removes the icon
 * through the host. setUpAnimation decides whether the list timer runs and resets the frame; each
 * tick advances the frame and calls Update. Clicks reported by the host arrive through handle.
 */
#include "TEFTrayIcon.h"

#include "TEnhancedForm.h"

#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <limits>
#include <utility>

TEFTrayIcon::TEFTrayIcon(TEnhancedForm* owner)
    : TEFBase(owner)
    , m_host(std::make_unique<TEFSystemTrayIconHost>())
    , m_timer(new QTimer(owner)) {
    m_host->setHandler([this](TEFTrayNotification notification) { handle(notification); });
    m_timer->setInterval(int(m_iconInterval));
    // The owner is the connection's context, so the slot is dropped when the owner goes.
    QObject::connect(m_timer, &QTimer::timeout, owner, [this] { animationStep(); });
}

TEFTrayIcon::~TEFTrayIcon() {
    if (m_shown)
        m_host->deleteIcon();
    // Deleted here rather than left to the owner, so no timeout can reach animationStep after this
    // object is gone.
    delete m_timer;
}

void TEFTrayIcon::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    Update();
}

void TEFTrayIcon::setHint(const QString& hint) {
    if (hint == m_hint)
        return;
    m_hint = hint;
    Update();
}

void TEFTrayIcon::setIcon(const QIcon& icon) {
    m_icon = icon;
    Update();
}

void TEFTrayIcon::setIconList(std::optional<QList<QIcon>> list) {
    m_iconList = std::move(list);
    setUpAnimation();
    Update();
}

void TEFTrayIcon::setIconListIndex(int index) {
    // An index past the list's end is accepted here and turned back to -1 by setUpAnimation: with
    // 3 pictures, index 5 means cycling.
    if (index < -1 || index == m_iconListIndex)
        return;
    m_iconListIndex = index;
    setUpAnimation();
    Update();
}

void TEFTrayIcon::setIconInterval(unsigned milliseconds) {
    if (milliseconds == m_iconInterval)
        return;
    m_iconInterval = milliseconds;
    // QTimer takes an int, so 4000000000 ms becomes 2147483647; no Update, since nothing visible
    // changes.
    m_timer->setInterval(int(std::min<unsigned>(milliseconds, std::numeric_limits<int>::max())));
}

void TEFTrayIcon::setIconType(TTrayIconIconType type) {
    if (type == m_iconType)
        return;
    m_iconType = type;
    setUpAnimation();
    Update();
}

bool TEFTrayIcon::isActive() const {
    if (!m_owner->Enabled() || !m_enabled)
        return false;
    // A list type with no list or an empty one is inactive even when m_icon holds a picture.
    if (m_iconType == TTrayIconIconType::itList)
        return m_iconList && !m_iconList->isEmpty();
    return !m_icon.isNull();
}

bool TEFTrayIcon::isAnimating() const {
    return m_timer->isActive();
}

QIcon TEFTrayIcon::currentImage() const {
    if (m_iconType != TTrayIconIconType::itList || !m_iconList || m_iconList->isEmpty())
        return m_icon;
    // Before the first tick of a cycling animation the frame is -1: show the first picture.
    const int frame = m_currentFrame >= 0 && m_currentFrame < m_iconList->size() ? m_currentFrame : 0;
    return m_iconList->at(frame);
}

void TEFTrayIcon::Update() {
    // Inactive removes a shown icon; active and not yet shown adds it; active and shown refreshes
    // picture and tip.
    if (!isActive()) {
        if (m_shown)
            m_host->deleteIcon();
        m_shown = false;
    } else if (!m_shown) {
        m_host->addIcon(currentImage(), m_hint);
        m_shown = true;
    } else {
        m_host->modifyIcon(currentImage(), m_hint);
    }
}

void TEFTrayIcon::setUpAnimation() {
    if (m_iconList) {
        if (m_iconListIndex >= m_iconList->size())
            m_iconListIndex = -1;
        // Cycling needs the list type and index -1; a running timer is left alone so its rhythm
        // continues.
        const bool cycle = m_iconType == TTrayIconIconType::itList && m_iconListIndex == -1;
        if (cycle && !m_timer->isActive())
            m_timer->start();
        else if (!cycle)
            m_timer->stop();
    } else {
        m_iconListIndex = -1;
        m_timer->stop();
    }
    // Cycling starts at -1, so the first tick shows picture 0; a fixed index shows that picture.
    m_currentFrame = m_iconListIndex;
}

void TEFTrayIcon::animationStep() {
    // With 3 pictures the frames run 0, 1, 2, 0.
    ++m_currentFrame;
    if (!m_iconList || m_currentFrame >= m_iconList->size())
        m_currentFrame = 0;
    Update();
}

void TEFTrayIcon::startStep() {
    if (!isActive())
        return;
    QWidget* form = m_owner->form();
    // A visible minimised form is hidden now; one not yet shown is marked for takeStartHidden.
    if (form->isMinimized() && m_host->isAvailable()) {
        if (form->isVisible())
            m_owner->hideFormAndApplication();
        else
            m_startHidden = true;
    }
    setUpAnimation();
    Update();
}

void TEFTrayIcon::minimizeRule() {
    // Without a notification area there would be no way back to a hidden form.
    if (isActive() && m_host->isAvailable())
        m_owner->hideFormAndApplication();
}

bool TEFTrayIcon::takeStartHidden() {
    return std::exchange(m_startHidden, false);
}

void TEFTrayIcon::setHost(std::unique_ptr<TEFTrayIconHost> host) {
    // The old host's icon is removed so it does not stay behind; Update then adds it to the new
    // host if active.
    if (m_shown)
        m_host->deleteIcon();
    m_shown = false;
    m_host = std::move(host);
    m_host->setHandler([this](TEFTrayNotification notification) { handle(notification); });
    Update();
}

void TEFTrayIcon::handle(TEFTrayNotification notification) {
    switch (notification) {
    case TEFTrayNotification::LeftButtonUp:
        if (m_openAppOn == TTrayIconOpenAppOn::ooClick)
            m_owner->showFormAndApplication();
        if (OnClick)
            OnClick(this);
        return;
    case TEFTrayNotification::LeftButtonDoubleClick:
        if (m_openAppOn == TTrayIconOpenAppOn::ooDblClick)
            m_owner->showFormAndApplication();
        if (OnDblClick)
            OnDblClick(this);
        return;
    case TEFTrayNotification::RightButtonUp: {
        // The position is read when the notification is handled and serves both the menu and the
        // event.
        const QPoint at = m_host->cursorPosition();
        if (m_popupMenu)
            m_host->popUpMenu(*m_popupMenu, at);
        else if (OnMouseUp)
            OnMouseUp(this, Qt::RightButton, Qt::NoModifier, at.x(), at.y());
        return;
    }
    }
}
