/*
 * Builds a throwaway disc directory for a launcher test and then drives the launcher's window
 * through the X server. A key list from BaseKeys, changed by SetKey or RemoveKey, becomes
 * properties text in TestDisc::Write, is packed with the pictures by StoredZip, and is read back
 * when MakeLauncher constructs the launcher in that directory. Clicks go from window coordinates
 * through OnScreen to xdotool, so a window must be shown before it is clicked. MessageBoxAnswerer
 * works from FLTK timers and must exist before the call that may open a box.
 */
#include "launcher_support.h"

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/x.H>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <jpeglib.h>

#include "config/config_loader.h"
#include "pixels.h"

namespace autorun::test {

// --- Configuration ------------------------------------------------------------------------

Keys BaseKeys() {
    // Description2 holds a backslash followed by the letter n, not a line break; the launcher
    // turns the pair into one when it reads the properties.
    Keys keys = {
        {"LauncherTitle", "Test Launcher"},
        {"Title", "Test Product"},
        {"ImageSizeWidth", "606"},
        {"ImageSizeHeight", "400"},
        {"MainImage", "main.jpg"},
        {"SecondImage", "second.jpg"},
        {"ActionTotal", "2"},
        {"InstallDialiogTitle", "Pick the components"},
        {"InstallDialiogComponentInfo", "About the component"},
        {"InstallDialiogInstallButton", "Install"},
        {"InstallDialiogCancelButton", "Back"},
        {"InstallProgressMessage", "Installing"},
        {"OKButtonText", "OK"},
        {"RetryButtonText", "Retry"},
        {"CancelButtonText", "Cancel"},
        {"AdditionalActionTitle", "About"},
        {"Action1", "[DIALOG]one"},
        {"Text1", "Component one"},
        {"Description1", "The first component"},
        {"Command1", "0"},
        {"Action2", "[DIALOG]two"},
        {"Text2", "Component two"},
        {"Description2", "The second\\ncomponent"},
        {"Command2", "false"},
    };
    const char* texts[] = {"Say hello", "Components", "Exit"};
    const char* actions[] = {"[DIALOG]Hello", "Action1,Action2", "$EXIT$"};
    // All eleven buttons get a place and a colour, so a test can break any one of them; button 3,
    // for example, lands at left 23, top 165. Buttons 4 to 11 have an empty Text key and no Action
    // key.
    for (int i = 1; i <= 11; ++i) {
        const std::string prefix = "Button" + std::to_string(i);
        keys.emplace_back(prefix + "Text", i <= 3 ? texts[i - 1] : "");
        if (i <= 3) keys.emplace_back(prefix + "Action", actions[i - 1]);
        keys.emplace_back(prefix + "Left", std::to_string(20 + i));
        keys.emplace_back(prefix + "Top", std::to_string(90 + 25 * i));
        keys.emplace_back(prefix + "Color", i == 2 ? "gray" : "blue");
    }
    return keys;
}

void SetKey(Keys& keys, const std::string& key, const std::string& value) {
    // The value is replaced where the key stands, so the order of the list is kept. Only the first
    // match changes if a key occurs twice.
    for (auto& [name, text] : keys) {
        if (name == key) {
            text = value;
            return;
        }
    }
    keys.emplace_back(key, value);
}

void RemoveKey(Keys& keys, const std::string& key) {
    // remove_if moves the kept pairs forward and erase cuts off the rest. Every pair with the key
    // goes, and an absent key changes nothing.
    keys.erase(std::remove_if(keys.begin(), keys.end(), [&](const auto& item) { return item.first == key; }),
               keys.end());
}

// --- Files --------------------------------------------------------------------------------

std::string SolidJpeg(int width, int height, unsigned char red, unsigned char green, unsigned char blue) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // an error through it.
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer and size 0, the library allocates the memory itself and enlarges it as
    // needed; it belongs to the caller afterwards.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so the colour space is set first and the quality
    // after.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // One row serves for the whole picture, since all rows are alike.
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[static_cast<std::size_t>(x) * 3] = red;
        row[static_cast<std::size_t>(x) * 3 + 1] = green;
        row[static_cast<std::size_t>(x) * 3 + 2] = blue;
    }
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // buffer and size are final only after jpeg_finish_compress has flushed the last bytes. The
    // copy is made before the buffer is freed.
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

namespace {

// ZIP numbers are stored low byte first: 0x21 becomes the bytes 21 00.
void Put16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, unsigned long value) {
    // The low half goes first, so 0x04034b50 comes out as 50 4b 03 04, which begins with the
    // letters PK.
    Put16(out, static_cast<unsigned>(value & 0xFFFF));
    Put16(out, static_cast<unsigned>((value >> 16) & 0xFFFF));
}

}  // namespace

// Each entry is written twice in one pass: its header and data into the archive, its directory
// record into a second string that is appended once all the data is in place.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    constexpr unsigned kVersion = 20;
    constexpr unsigned kDate = 0x21;  // 1 January 1980
    std::string archive, directory;
    for (const auto& [name, data] : entries) {
        const unsigned long crc = crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
        // Taken before the header is written, because the directory record must point at the start
        // of that header.
        const unsigned long offset = archive.size();
        Put32(archive, 0x04034b50);
        // Version needed, flags, method 0 (stored), time and date.
        for (unsigned v : {kVersion, 0u, 0u, 0u, kDate}) Put16(archive, v);
        // Checksum, compressed size and uncompressed size; the two sizes are equal because nothing
        // is compressed.
        for (unsigned long v :
             {crc, static_cast<unsigned long>(data.size()), static_cast<unsigned long>(data.size())}) {
            Put32(archive, v);
        }
        Put16(archive, static_cast<unsigned>(name.size()));
        Put16(archive, 0);
        archive += name;
        archive += data;

        Put32(directory, 0x02014b50);
        for (unsigned v : {kVersion, kVersion, 0u, 0u, 0u, kDate}) Put16(directory, v);
        for (unsigned long v :
             {crc, static_cast<unsigned long>(data.size()), static_cast<unsigned long>(data.size())}) {
            Put32(directory, v);
        }
        // Name length, then zero for extra field, comment, disk number and internal attributes.
        for (unsigned v : {static_cast<unsigned>(name.size()), 0u, 0u, 0u, 0u}) Put16(directory, v);
        Put32(directory, 0);
        Put32(directory, offset);
        directory += name;
    }
    // Must be read before the directory is appended, as it tells where the directory starts.
    const unsigned long directoryOffset = archive.size();
    archive += directory;
    Put32(archive, 0x06054b50);
    for (unsigned v : {0u, 0u, static_cast<unsigned>(entries.size()), static_cast<unsigned>(entries.size())}) {
        Put16(archive, v);
    }
    Put32(archive, directory.size());
    Put32(archive, directoryOffset);
    Put16(archive, 0);
    return archive;
}

TestDisc::TestDisc() {
    // A writable array, because mkdtemp puts the chosen name in place of the X characters.
    char pattern[] = "/tmp/autorun-disc-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TestDisc::~TestDisc() {
    // The error_code form does not throw on a file system error, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TestDisc::WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ + "/" + name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::pair<std::string, std::string>> TestDisc::DefaultPictures() {
    return {{"main.jpg", SolidJpeg(600, 400, 220, 30, 30)}, {"second.jpg", SolidJpeg(600, 400, 30, 160, 60)}};
}

void TestDisc::Write(const Keys& keys, const std::vector<std::pair<std::string, std::string>>& pictures,
                     const std::string& languageSuffix) {
    std::string properties = "[ENT]\r\n";
    for (const auto& [key, value] : keys) properties += key + "=" + value + "\r\n";
    // The section name ENT matches the SKU that autorun.inf names below. The properties are the
    // first entry and the pictures follow in the order given.
    std::vector<std::pair<std::string, std::string>> entries = {{PropertiesEntryName(languageSuffix), properties}};
    for (const auto& [name, bytes] : pictures) {
        entries.emplace_back(PictureEntryName(name), bytes);
    }
    WriteFile("autorun.inf", "[CONFIG]\r\nSKU=ENT\r\n");
    WriteFile("install.jar", StoredZip(entries));
}

std::unique_ptr<WiredLauncher> MakeLauncher(const TestDisc& disc, std::uint16_t language, CodePage cp, double scale) {
    // The current directory belongs to the whole process, so it is put back once the launcher is
    // made. Boxes for creation errors open inside the constructor call.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(disc.Path());
    LoaderEnvironment environment;
    environment.language = language;
    environment.codePage = cp;
    environment.explorerCommand = "xdg-open";
    auto launcher = std::make_unique<WiredLauncher>(environment, scale);
    std::filesystem::current_path(previous);
    return launcher;
}

// --- Input --------------------------------------------------------------------------------

Point OnScreen(Fl_Window& window, int x, int y) {
    ::Window child = 0;
    Point root;
    // Asks the server for the position, so the result also holds when the window sits inside a
    // frame.
    XTranslateCoordinates(fl_display, fl_xid(&window), RootWindow(fl_display, fl_screen), x, y, &root.x, &root.y,
                          &child);
    return root;
}

void MovePointerTo(Fl_Window& window, int x, int y) {
    const Point point = OnScreen(window, x, y);
    Xdotool({"mousemove", std::to_string(point.x), std::to_string(point.y)});
}

void ClickAt(Fl_Window& window, int x, int y) {
    const Point point = OnScreen(window, x, y);
    Xdotool({"mousemove", std::to_string(point.x), std::to_string(point.y), "click", "1"});
}

void ClickWidget(Fl_Widget& widget) {
    // FLTK gives a widget's position relative to its window, so the centre needs no further
    // conversion: x 20 and width 100 give 70.
    ClickAt(*widget.window(), widget.x() + widget.w() / 2, widget.y() + widget.h() / 2);
}

bool IsMapped(Fl_Window& window) {
    XWindowAttributes attributes;
    // shown() is tested first because fl_xid needs an existing X window. IsViewable also requires
    // every ancestor to be mapped.
    return window.shown() && XGetWindowAttributes(fl_display, fl_xid(&window), &attributes) &&
           attributes.map_state == IsViewable;
}

// --- Message boxes ------------------------------------------------------------------------

MessageBoxAnswerer::MessageBoxAnswerer() {
    // FLTK timers also fire in the nested event loop of an open box, which is how a box can be
    // answered while the code that opened it is still waiting.
    Fl::add_timeout(0.02, Poll, this);
    Fl::add_timeout(30.0, Guard, this);
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
    // Both timers hold a pointer to this object and must not outlive it.
    Fl::remove_timeout(Poll, this);
    Fl::remove_timeout(Guard, this);
}

namespace {

MessageBox* ShownMessageBox() {
    for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window)) {
        if (auto* box = dynamic_cast<MessageBox*>(window)) return box;
    }
    return nullptr;
}

}  // namespace

void MessageBoxAnswerer::Poll(void* data) {
    auto* self = static_cast<MessageBoxAnswerer*>(data);
    // Rearmed first, so that polling goes on whichever way the function returns.
    Fl::repeat_timeout(0.02, Poll, data);
    MessageBox* box = ShownMessageBox();
    // Boxes are made on the stack: a new one may have the old one's address, not its X window.
    const unsigned long xid = box ? fl_xid(box) : 0;
    // The box being answered has gone or another has taken its place, so the next one counts as
    // new.
    if (xid != self->answering_) self->answering_ = 0;
    if (!box || self->answering_ || !IsMapped(*box)) return;
    // Set before the wait and the click, which may let another poll run: that poll finds
    // answering_ set and returns, so a box is recorded and clicked only once.
    self->answering_ = xid;
    self->seen_.push_back(SeenBox{box->label() ? box->label() : "", box->Text(), box->Icon(), box->w(), box->h()});
    box->wait_for_expose();
    ClickWidget(box->OkButton());
}

void MessageBoxAnswerer::Guard(void* data) {
    // ADD_FAILURE does not leave the function, so the box is still hidden and the test can go on
    // to its end.
    ADD_FAILURE() << "a message box stayed open";
    if (MessageBox* box = ShownMessageBox()) box->hide();
    Fl::repeat_timeout(30.0, Guard, data);
}

}  // namespace autorun::test
