#include "Windows/ShareWindow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "Config/MessageTbl.h"
#include "Jni/SDKHelper.h"
#include "SoundManager/SoundManage.h"
#include "Windows/ParentalGate.h"
#include "Windows/ShareWindowFraming.h"
#include "Windows/WindowsManager.h"
#include "Config/WindowsPathTbl.h"
#include "kiln/actions/actions.h"
#include "kiln/base/log.h"
#include "kiln/core/background_task.h"
#include "kiln/core/director.h"
#include "kiln/core/scheduler.h"
#include "kiln/events/event_dispatcher.h"
#include "kiln/events/notification_center.h"
#include "kiln/render/canvas_pool.h"
#include "kiln/render/render_counters.h"
#include "kiln/render/renderer.h"
#include "kiln/ui/layout.h"

namespace {

const char* const kPictureKey = "ShareWindow::picture";

namespace fs = std::filesystem;

ShareWindow::PhotoWriter& photoWriter() {
    static ShareWindow::PhotoWriter writer;
    return writer;
}

bool writePhoto(const kiln::Image& image, const std::string& path) {
    const ShareWindow::PhotoWriter& writer = photoWriter();
    // Never over another photo: a name taken meanwhile (another game in the same
    // second) fails this save, and the next press asks the host for a new name.
    return writer ? writer(image, path) : image.saveToNewFile(path, true);
}

// The photo's picture, top row first, from a canvas's read-back (bottom row first).
bool photoImage(const std::vector<uint8_t>& pixels, kiln::PixelFormat format, int w, int h, kiln::Image& image) {
    if (format == kiln::PixelFormat::RGB565) return image.initWithRgb565(pixels.data(), pixels.size(), w, h);
    if (pixels.size() != static_cast<size_t>(w) * h * 4 || !image.initWithSize(w, h, true)) return false;
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) std::memcpy(image.getData() + y * row, pixels.data() + (h - 1 - y) * row, row);
    return true;
}

// The file is there and not empty: the rename of the whole file happened.
bool photoFileIsThere(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0 && !ec;
}

}  // namespace

// One write of the photo file, done on a worker after it is asked for. It keeps
// the window alive until it has told it the outcome, so closing the window
// while the file is written neither loses the file nor leaves half of it.
struct ShareWindow::PhotoWrite {
    std::string path;
    unsigned long long askedAt = 0;  // the frame
    bool started = false;            // the pixels are with the worker
    bool done = false;
    bool ok = false;
    std::vector<std::function<void(bool)>> waiters;
};

// The photo's pixels as its canvas keeps them, read once, handed to each write's worker.
struct ShareWindow::SavePixels {
    std::vector<uint8_t> pixels;
    kiln::PixelFormat format = kiln::PixelFormat::RGBA8888;
    int width = 0, height = 0;
};

void ShareWindow::setPhotoWriter(PhotoWriter writer) { photoWriter() = std::move(writer); }

ShareWindow* ShareWindow::create() { return createWindow<ShareWindow>(); }

ShareWindow::~ShareWindow() = default;

bool ShareWindow::init() {
    if (!WindowBase::init()) return false;
    if (!initUI()) return false;
    // The picture is made over the next frames, one step each, so that
    // opening the window and making its picture do not stall one frame.
    schedule([this](float) { makePictureStep(); }, 0, kPictureKey);
    SoundManage::getInstance()->playSound(SOUND_CAMERA);
    return true;
}

bool ShareWindow::initUI() {
    // Without its layout there is nothing to press: no window (the screen below stays as it is).
    if (!loadLayout(EWINDOW_INDEX_SHARE)) return false;
    scalePosition("Image_camera_bg");

    m_pBtnClose = findButton("Button_close");
    m_pBtnPhotos = findButton("Button_photos");
    m_pBtnEmail = findButton("Button_email");
    bindButton(m_pBtnClose, [this] { btnShareCloseCallBack(); });
    bindButton(m_pBtnPhotos, [this] { btnPhotoCallBack(); });
    bindButton(m_pBtnEmail, [this] { btnFacebookCallBack(); });

    kiln::Size visible = kiln::Director::instance().getVisibleSize();
    m_fVisibleWidth = visible.width;
    m_fVisibleHeight = visible.height;
    // The layout is drawn for 640 x 960: its dim covers a taller screen too,
    // and keeps every touch from the screen below (its buttons are at the top).
    if (kiln::ui::Widget* dim = findWidget("Panel_Dim")) dim->setContentSize(visible);

    m_pPanelPhoto = findWidget("Panel_photo");
    if (m_pPanelPhoto) m_pPanelPhoto->setLocalZOrder(-1);

    m_pHolder = kiln::Sprite::create();
    m_pHolder->setPosition(m_fVisibleWidth * 0.5f, m_fVisibleHeight * 0.5f);
    addChild(m_pHolder, -1);

    return true;
}

void ShareWindow::makePictureStep() {
    if (m_ePictureStep != PictureStep::Done && runPictureStep(m_ePictureStep))
        m_ePictureStep = static_cast<PictureStep>(static_cast<int>(m_ePictureStep) + 1);
    if (m_ePictureStep == PictureStep::Done) unschedule(kPictureKey);
}

bool ShareWindow::runPictureStep(PictureStep step) {
    // One costly piece of drawing a frame (a canvas the pool has no spare of
    // costs the driver milliseconds to make). The still of the screen below
    // comes first: from then on each frame draws the still instead of the
    // whole screen, and the steps after it have those frames to themselves.
    switch (step) {
        case PictureStep::MakeStillCanvas:
            if (!m_bClosing) {
                // As many pixels as the screen gives the design area, so the still is as sharp as the screen.
                kiln::Director& director = kiln::Director::instance();
                kiln::Size pixels = director.getViewport().size;
                if (pixels.width < 1 || pixels.height < 1) pixels = director.getWinSize();
                m_pStillCanvas = kiln::CanvasPool::instance().take(static_cast<int>(std::lround(pixels.width)),
                                                                   static_cast<int>(std::lround(pixels.height)));
                if (m_pStillCanvas) m_pStillCanvas->setPointSize(director.getWinSize());
            }
            return true;
        case PictureStep::FreezeScreenBelow:
            freezeScreenBelow();
            m_pStillCanvas = nullptr;
            return true;
        case PictureStep::MakePhotoCanvas:
            makeCanvas();
            return true;
        case PictureStep::MakeWindowsCanvas:
            // The windows below draw their pictures on canvases of the screen's size, from the pool.
            if (!m_bHaveWindowPictures)
                kiln::CanvasPool::instance().reserve(static_cast<int>(m_fVisibleWidth),
                                                     static_cast<int>(m_fVisibleHeight), kiln::PixelFormat::RGBA8888,
                                                     1);
            return true;
        case PictureStep::TakeWindowPictures:
            takeWindowPictures();
            return true;
        case PictureStep::FramePicture:
            makePictureOnce();
            // Framed, the windows' pictures are in the photo's canvas: the saved photo is drawn from that.
            if (m_pRenderTexture) {
                m_pHolder->removeAllChildren();
                m_vecWindowPictures.clear();
            }
            return true;
        case PictureStep::DrawSavePicture:
            m_pSaveCanvas = drawSavePicture();
            return true;
        case PictureStep::ReadSavePicture:
            // Reading back makes the GPU finish its work first: never while a finger is on the screen.
            if (kiln::EventDispatcher::instance().hasActiveTouch()) return false;
            readSavePicture();
            return true;
        case PictureStep::Done:
            return true;
    }
    return true;
}

void ShareWindow::finishPictureNow() {
    makePictureOnce();
    if (!m_pSaveCanvas) m_pSaveCanvas = drawSavePicture();
    readSavePicture();
    m_ePictureStep = PictureStep::Done;
    unschedule(kPictureKey);
}

void ShareWindow::makePictureOnce() {
    if (m_bPictureMade) return;
    m_bPictureMade = true;
    addPictureImg();
}

void ShareWindow::makeCanvas() {
    if (m_pRenderTexture) return;
    // The frame's shape, cut from the screen around the cake and the girl, never squeezed.
    kiln::Size frame = m_pPanelPhoto ? m_pPanelPhoto->getContentSize() : kiln::Size(m_fVisibleWidth, m_fVisibleHeight);
    m_photoCrop = photoCrop(kiln::Size(m_fVisibleWidth, m_fVisibleHeight), frame,
                            WindowsManager::getInstance()->getPhotoSubject(this));
    int w = static_cast<int>(m_photoCrop.size.width), h = static_cast<int>(m_photoCrop.size.height);
    m_pRenderTexture = kiln::CanvasPool::instance().take(w, h, kiln::PixelFormat::RGBA8888);
    if (m_pRenderTexture) m_pRenderTexture->setPosition(w * 0.5f, h * 0.5f);
}

void ShareWindow::freezeScreenBelow() {
    kiln::Scene* scene = getScene();
    if (m_bClosing || m_pStillBelow || !scene || getParent() != scene) return;
    // What the scene draws under this window's layer, as it is now.
    std::vector<kiln::Node*> below;
    for (kiln::Node* child : scene->getChildren()) {
        if (child->getLocalZOrder() >= getLocalZOrder()) break;
        below.push_back(child);
    }
    kiln::RenderTexture* still = m_pStillCanvas.get();
    if (below.empty() || !still) return;  // the screen below goes on being drawn as it is
    kiln::Size design = kiln::Director::instance().getWinSize();
    kiln::Color4F clear = kiln::Renderer::instance() ? kiln::Renderer::instance()->getClearColor() : kiln::Color4F(0, 0, 0, 1);
    still->beginWithClear(clear.r, clear.g, clear.b, 1);
    for (kiln::Node* node : below) still->drawNode(node);
    still->end();
    still->getTexture()->setOpaque(true);
    m_pStillBelow = kiln::Sprite::createWithTexture(still->getTexture());
    m_pStillBelow->setFlippedY(true);  // a canvas keeps its bottom row first
    m_pStillBelow->setPosition(design.width * 0.5f, design.height * 0.5f);
    // Its pixels back onto the design area they show.
    m_pStillBelow->setScale(design.width / still->getPixelsWide(), design.height / still->getPixelsHigh());
    // Last of the layer below this window's: none of that is drawn now.
    scene->addChild(m_pStillBelow.get(), getLocalZOrder() - 1);
    scene->setCoveringChild(m_pStillBelow.get());
}

void ShareWindow::thawScreenBelow() {
    if (!m_pStillBelow) return;
    if (kiln::Node* scene = m_pStillBelow->getParent()) {
        if (scene->getCoveringChild() == m_pStillBelow.get()) scene->setCoveringChild(nullptr);
        m_pStillBelow->removeFromParent();
    }
    m_pStillBelow = nullptr;
}

void ShareWindow::onExit() {
    thawScreenBelow();
    // A photo asked for and not read yet: the window draws no more frames, so it is read now.
    if (m_pWrite && !m_pWrite->started && !m_pWrite->done) finishPictureNow();
    WindowBase::onExit();
}

void ShareWindow::takeWindowPictures() {
    if (m_bHaveWindowPictures) return;
    // The windows below, as they are; not this one, open by now.
    m_vecWindowPictures = WindowsManager::getInstance()->getRenderTextures(this);
    m_bHaveWindowPictures = true;
}

void ShareWindow::addPictureImg() {
    makeCanvas();
    takeWindowPictures();
    for (const kiln::RefPtr<kiln::RenderTexture>& picture : m_vecWindowPictures) {
        kiln::Sprite* sprite = kiln::Sprite::createWithTexture(picture->getTexture());
        // A canvas keeps its bottom row first.
        sprite->setFlippedY(true);
        m_pHolder->addChild(sprite);
    }
    if (!m_pRenderTexture) {
        kiln::logError("ShareWindow: no canvas for the photo; the frame stays empty");
        m_pHolder->setVisible(false);
        return;
    }
    // Over the frame's own colour, the picture is opaque: drawn without
    // blending, and the colour behind it need not be drawn at all.
    auto* panel = dynamic_cast<kiln::ui::Layout*>(m_pPanelPhoto);
    bool solidPanel = panel && panel->getBackGroundColorType() == kiln::ui::Layout::BackGroundColorType::SOLID &&
                      panel->getBackGroundColorOpacity() == 255;
    kiln::Color3B under = solidPanel ? panel->getBackGroundColor() : kiln::Color3B(0, 0, 0);
    m_pRenderTexture->beginWithClear(under.r / 255.0f, under.g / 255.0f, under.b / 255.0f, solidPanel ? 1.0f : 0.0f);
    // The photo's part of the screen at the canvas's origin.
    kiln::Vec2 centre = m_pHolder->getPosition();
    m_pHolder->setPosition(centre.x - m_photoCrop.minX(), centre.y - m_photoCrop.minY());
    m_pRenderTexture->drawNode(m_pHolder);
    m_pHolder->setPosition(centre);
    m_pRenderTexture->end();
    if (solidPanel) {
        m_pRenderTexture->getTexture()->setOpaque(true);
        panel->setBackGroundColorType(kiln::ui::Layout::BackGroundColorType::NONE);
    }

    if (m_pPanelPhoto) {
        if (kiln::Node* old = m_pPanelPhoto->getChildByTag(kPictureTag)) old->removeFromParentAndCleanup(true);
        kiln::Sprite* photo = kiln::Sprite::createWithTexture(m_pRenderTexture->getTexture());
        photo->setFlippedY(true);
        m_pPanelPhoto->addChild(photo, 0, kPictureTag);
        kiln::Size panel = m_pPanelPhoto->getContentSize();
        kiln::Size size = photo->getContentSize();
        photo->setPosition(panel.width * 0.5f, panel.height * 0.5f);
        // The frame's shape already, to the point: one scale covers the frame (by less than a point over).
        if (size.width > 0 && size.height > 0) photo->setScale(std::max(panel.width / size.width, panel.height / size.height));
    }
    m_pHolder->setVisible(false);
}

kiln::RenderTexture* ShareWindow::drawSavePicture() {
    // The framed picture's size (without one, the screen's).
    int w = m_pRenderTexture ? m_pRenderTexture->getPixelsWide() : static_cast<int>(m_fVisibleWidth);
    int h = m_pRenderTexture ? m_pRenderTexture->getPixelsHigh() : static_cast<int>(m_fVisibleHeight);
    kiln::RenderTexture* canvas = kiln::CanvasPool::instance().take(w, h, kiln::PixelFormat::RGB565);
    if (!canvas) return nullptr;
    canvas->setPosition(w * 0.5f, h * 0.5f);
    canvas->beginWithClear(0, 0, 0, 1);
    if (m_pRenderTexture) {
        // The framed picture as it is, pixel for pixel.
        canvas->drawNode(m_pRenderTexture.get());
    } else {
        m_pHolder->setVisible(true);
        canvas->drawNode(m_pHolder);
        m_pHolder->setVisible(false);
    }
    canvas->end();
    return canvas;
}

void ShareWindow::readSavePicture() {
    kiln::RefPtr<kiln::RenderTexture> canvas = m_pSaveCanvas;
    m_pSaveCanvas = nullptr;
    auto saved = std::make_shared<SavePixels>();
    kiln::PhotoReadBack photo;  // counted as the photo's, apart from play
    if (!canvas || !canvas->readNativePixels(saved->pixels, saved->format)) {
        kiln::logError("ShareWindow: the photo could not be saved: its picture could not be read");
        // A waiting save fails; the next press draws and reads the picture again.
        if (m_pWrite && !m_pWrite->started && !m_pWrite->done) finishPhotoWrite(m_pWrite, false);
        return;
    }
    saved->width = canvas->getPixelsWide();
    saved->height = canvas->getPixelsHigh();
    m_pSavePixels = saved;
    if (m_pWrite && !m_pWrite->started && !m_pWrite->done) startPhotoWrite(m_pWrite);
}

bool ShareWindow::isWriting() const { return m_pWrite && !m_pWrite->done; }

void ShareWindow::saveCapturePicture(const char* unused) {
    (void)unused;
    requestPhotoFile(nullptr);
}

void ShareWindow::requestPhotoFile(std::function<void(bool)> then) {
    if (!m_strCapturePath.empty()) {
        // One file per window: it is written already.
        if (then) then(photoFileIsThere(m_strCapturePath));
        return;
    }
    if (isWriting()) {
        if (then) m_pWrite->waiters.push_back(std::move(then));
        return;
    }
    std::string path = SDKHelper::getInstance()->getCaptureImgPath();
    if (path.empty()) {
        kiln::logError("ShareWindow: the photo could not be saved: the host gave no path for it");
        onPhotoWritten(false, path);
        if (then) then(false);
        return;
    }

    auto write = std::make_shared<PhotoWrite>();
    write->path = path;
    write->askedAt = kiln::Director::instance().getTotalFrames();
    if (then) write->waiters.push_back(std::move(then));
    m_pWrite = write;
    if (m_pSavePixels) {
        startPhotoWrite(write);
    } else if (m_ePictureStep == PictureStep::Done) {
        // The last read failed: the picture is drawn and read again, over the next two frames.
        m_ePictureStep = PictureStep::DrawSavePicture;
        schedule([this](float) { makePictureStep(); }, 0, kPictureKey);
    }
    // Otherwise the steps under way start the write once the pixels are read.
}

void ShareWindow::startPhotoWrite(const std::shared_ptr<PhotoWrite>& write) {
    write->started = true;
    // Making an image of the pixels, encoding and writing it, longer than a
    // frame, is done on a worker; the outcome comes as many frames after the
    // press as ever, however long the read waited.
    std::shared_ptr<const SavePixels> saved = m_pSavePixels;
    std::string target = write->path;
    unsigned long long waited = kiln::Director::instance().getTotalFrames() - write->askedAt;
    int frames = std::max(0, kPhotoWriteFrames - static_cast<int>(std::min<unsigned long long>(waited, kPhotoWriteFrames)));
    kiln::RefPtr<ShareWindow> self(this);
    kiln::BackgroundTask::start(
        [saved, target] {
            kiln::Image image;
            if (!photoImage(saved->pixels, saved->format, saved->width, saved->height, image)) return false;
            return writePhoto(image, target) && photoFileIsThere(target);
        },
        [write, self](bool ok) { self->finishPhotoWrite(write, ok); }, frames);
}

void ShareWindow::finishPhotoWrite(const std::shared_ptr<PhotoWrite>& write, bool ok) {
    write->ok = ok;
    write->done = true;
    onPhotoWritten(write->ok, write->path);
    std::vector<std::function<void(bool)>> waiters = std::move(write->waiters);
    for (auto& waiter : waiters) waiter(write->ok);
}

void ShareWindow::onPhotoWritten(bool ok, const std::string& path) {
    if (!ok) {
        if (!path.empty()) kiln::logError("ShareWindow: the photo could not be written to %s", path.c_str());
        m_pWrite = nullptr;  // the next press tries again
        popupSavePictureFailedMsgBox();
        return;
    }
    m_strCapturePath = path;
    kiln::logInfo("ShareWindow: photo written to %s", path.c_str());
    FlushCapturePicture();
}

void ShareWindow::FlushCapturePicture() {
    if (m_strCapturePath.empty() || m_bFlushed) return;
    SDKHelper::getInstance()->flushCapturePicture(m_strCapturePath.c_str());
    m_bFlushed = true;
}

void ShareWindow::popupSavePictureFailedMsgBox() {
    host().showMsgBox(MessageTbl::getInstance()->getStringByID(kSaveFailedMessageId), 0);
}

void ShareWindow::btnPhotoCallBack() {
    if (m_bClosing) return;
    kiln::RefPtr<ShareWindow> self(this);
    // The saved message only once the file is really there; a failure tells its own.
    requestPhotoFile([self](bool written) {
        if (written) self->popupSavePictureSuccessMsgBox();
    });
}

void ShareWindow::btnFacebookCallBack() {
    if (m_bClosing) return;
    kiln::RefPtr<ShareWindow> self(this);
    ParentalGate::ask([self] { self->shareAfterGate(); });
}

void ShareWindow::shareAfterGate() {
    kiln::RefPtr<ShareWindow> self(this);
    requestPhotoFile([self](bool written) {
        // Never half a file, and nothing at all without one.
        if (!written) {
            kiln::logWarning("ShareWindow: no photo file, nothing is shared");
            return;
        }
        SDKHelper::getInstance()->share(self->m_strCapturePath.c_str());
    });
}

void ShareWindow::btnShareCloseCallBack() {
    if (m_bClosing) return;
    m_bClosing = true;
    // The screen below comes back to life as the window shrinks away.
    thawScreenBelow();
    kiln::NotificationCenter::instance().postNotification(kCloseNotification);
    runAction(kiln::Sequence::create({
        kiln::EaseBackIn::create(kiln::ScaleTo::create(kCloseTime, 0.2f)),
        kiln::CallFunc::create([this] { onCloseButtonCallback(); }),
    }));
}

void ShareWindow::onCloseButtonCallback() { WindowsManager::getInstance()->clearWindow(EWINDOW_SHARE); }

void ShareWindow::onKeyReleased(kiln::KeyCode key, kiln::Event* event) {
    if (key != kiln::KeyCode::Back || !m_bCanReturn) return;
    m_bCanReturn = false;
    if (event) event->stopPropagation();
    WindowsManager::getInstance()->clearWindow(EWINDOW_SHARE);
}
