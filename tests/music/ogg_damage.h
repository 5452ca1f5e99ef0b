// Test helper: damages an Ogg file the ways broken writers, disks and downloads do, page by
// page, so the music tests and the fuzzer's seeds start from the same damaged files. Pages that
// a damage does not touch keep their bytes; a page whose contents change gets its checksum
// recomputed (by libogg) unless a wrong checksum is the damage.
#pragma once
#include <ogg/ogg.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

struct OggPage {
    std::string header;  // 27 bytes, then the segment table
    std::string body;
};

// Splits a file into its pages; bytes after the last whole page are left out.
inline std::vector<OggPage> splitOggPages(const std::string& bytes)
{
    std::vector<OggPage> pages;
    for (size_t at = 0; at + 27 <= bytes.size() && bytes.compare(at, 4, "OggS") == 0;) {
        const size_t segments = static_cast<unsigned char>(bytes[at + 26]);
        const size_t headerSize = 27 + segments;
        if (at + headerSize > bytes.size())
            break;
        size_t bodySize = 0;
        for (size_t i = 0; i < segments; ++i)
            bodySize += static_cast<unsigned char>(bytes[at + 27 + i]);
        if (at + headerSize + bodySize > bytes.size())
            break;
        pages.push_back({bytes.substr(at, headerSize), bytes.substr(at + headerSize, bodySize)});
        at += headerSize + bodySize;
    }
    return pages;
}

inline std::string joinOggPages(const std::vector<OggPage>& pages)
{
    std::string bytes;
    for (const OggPage& page : pages)
        bytes += page.header + page.body;
    return bytes;
}

inline void sealOggPage(OggPage& page)
{
    ogg_page view;
    view.header = reinterpret_cast<unsigned char*>(page.header.data());
    view.header_len = static_cast<long>(page.header.size());
    view.body = reinterpret_cast<unsigned char*>(page.body.data());
    view.body_len = static_cast<long>(page.body.size());
    ogg_page_checksum_set(&view);
}

// The page's granule position: for Vorbis, the sample count at the end of the page.
inline uint64_t oggGranule(const OggPage& page)
{
    uint64_t granule = 0;
    for (int i = 7; i >= 0; --i)
        granule = (granule << 8) | static_cast<unsigned char>(page.header[6 + static_cast<size_t>(i)]);
    return granule;
}

inline void setOggGranule(OggPage& page, uint64_t granule)
{
    for (size_t i = 0; i < 8; ++i)
        page.header[6 + i] = static_cast<char>((granule >> (8 * i)) & 0xff);
    sealOggPage(page);
}

enum class OggDamage {
    CLAIM_2P40,                // the last page claims 2^40 samples (checksum valid)
    CLAIM_2P31,                // the last page claims 2^31 samples (checksum valid)
    LAST_PAGE_BAD_CHECKSUM,    // the last page's checksum is wrong
    MIDDLE_PAGE_BAD_CHECKSUM,  // an audio page in the middle has a wrong checksum
    LAST_PAGE_CUT,             // the file ends halfway through its last page
    MIDDLE_PAGES_SWAPPED,      // two audio pages in the middle are in each other's place
    FIRST_PAGE_BAD_CHECKSUM,   // the page with the stream's identification is unreadable
    HEADERS_ONLY,              // the header pages and no audio
};

struct OggDamageName {
    OggDamage damage;
    const char* name;  // also the seed file's name
};

inline constexpr OggDamageName OGG_DAMAGES[] = {
    {OggDamage::CLAIM_2P40, "last_page_claims_2p40_samples"},
    {OggDamage::CLAIM_2P31, "last_page_claims_2p31_samples"},
    {OggDamage::LAST_PAGE_BAD_CHECKSUM, "last_page_bad_checksum"},
    {OggDamage::MIDDLE_PAGE_BAD_CHECKSUM, "middle_page_bad_checksum"},
    {OggDamage::LAST_PAGE_CUT, "last_page_cut"},
    {OggDamage::MIDDLE_PAGES_SWAPPED, "middle_pages_swapped"},
    {OggDamage::FIRST_PAGE_BAD_CHECKSUM, "first_page_bad_checksum"},
    {OggDamage::HEADERS_ONLY, "headers_only"},
};

inline const char* oggDamageName(OggDamage damage)
{
    for (const OggDamageName& kind : OGG_DAMAGES)
        if (kind.damage == damage)
            return kind.name;
    return "";
}

// Header pages carry granule position 0; audio pages start after them.
inline size_t firstAudioPage(const std::vector<OggPage>& pages)
{
    size_t first = 0;
    while (first < pages.size() && oggGranule(pages[first]) == 0)
        ++first;
    return first;
}

// The damaged file, or "" when the file has too few pages to take that damage (at least two
// header pages and four audio pages are needed).
inline std::string damageOgg(const std::string& bytes, OggDamage damage)
{
    std::vector<OggPage> pages = splitOggPages(bytes);
    const size_t firstAudio = firstAudioPage(pages);
    if (firstAudio < 2 || pages.size() < firstAudio + 4)
        return "";
    const size_t middle = firstAudio + (pages.size() - firstAudio) / 2 - 1;
    OggPage& last = pages.back();
    auto breakChecksum = [](OggPage& page) { page.header[22] = static_cast<char>(page.header[22] ^ 0x5a); };
    switch (damage) {
    case OggDamage::CLAIM_2P40: setOggGranule(last, uint64_t{1} << 40); break;
    case OggDamage::CLAIM_2P31: setOggGranule(last, uint64_t{1} << 31); break;
    case OggDamage::LAST_PAGE_BAD_CHECKSUM: breakChecksum(last); break;
    case OggDamage::MIDDLE_PAGE_BAD_CHECKSUM: breakChecksum(pages[middle]); break;
    case OggDamage::LAST_PAGE_CUT: {
        const std::string whole = joinOggPages(pages);
        return whole.substr(0, whole.size() - last.body.size() / 2);
    }
    case OggDamage::MIDDLE_PAGES_SWAPPED: std::swap(pages[middle], pages[middle + 1]); break;
    case OggDamage::FIRST_PAGE_BAD_CHECKSUM: breakChecksum(pages.front()); break;
    case OggDamage::HEADERS_ONLY: pages.resize(firstAudio); break;
    }
    return joinOggPages(pages);
}

inline std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline bool writeWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

// Damages a file in place the way a broken writer would: its last page claims granule position
// (sample count) `granule`, with a valid checksum so the claim is believed as far as Ogg goes.
inline bool claimLastGranule(const std::string& path, uint64_t granule)
{
    std::vector<OggPage> pages = splitOggPages(readWholeFile(path));
    if (pages.empty())
        return false;
    setOggGranule(pages.back(), granule);
    return writeWholeFile(path, joinOggPages(pages));
}
