/*
 * Encodes a stereo clip to Ogg Vorbis through libvorbis and libogg. The clip is first copied with
 * its wrapped padding, then fed to the encoder in chunks; finished packets go into the Ogg stream,
 * and its pages go to a temporary file. A write error is remembered rather than acted on at once,
 * so the encoder is still drained and freed before the result is decided.
 */
#include "OggWriter.hpp"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace soundgen {

bool writeOgg(const Stereo& clip, const std::string& path, float quality, const std::string& title, size_t loopPad) {
    const size_t n = clip.frames();
    Stereo s(n + 2 * loopPad);
    for (size_t i = 0; i < s.frames(); ++i) {
        // Adding n before subtracting keeps the unsigned index from wrapping, and loopPad % n
        // allows padding longer than the clip. With n = 10 and loopPad = 3, i = 0 reads frame 7, i
        // = 3 reads 0 and i = 13 reads 0 again.
        const size_t j = (i + n - loopPad % n) % n;
        s.l[i] = clip.l[j];
        s.r[i] = clip.r[j];
    }
    const std::string temp = path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", temp.c_str());
        return false;
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, kRate, quality) != 0) {
        std::fprintf(stderr, "soundgen: the Vorbis encoder refused its settings\n");
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", title.c_str());
    vorbis_comment_add_tag(&vc, "ENCODER", "grove soundgen");
    if (loopPad > 0) {
        // Both tags count frames, and the start equals the padding because the loop proper follows
        // it.
        vorbis_comment_add_tag(&vc, "LOOPSTART", std::to_string(loopPad).c_str());
        vorbis_comment_add_tag(&vc, "LOOPLENGTH", std::to_string(n).c_str());
    }
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x47524f56);  // a fixed serial number keeps the file the same every build
    ogg_packet header, comments, code;
    // Vorbis requires these three headers first and in this order. The flush below ends their last
    // page, so audio starts on a fresh one.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &code);
    ogg_page og;
    bool ok = true;
    auto put = [&](const ogg_page& page) {
        ok = ok && std::fwrite(page.header, 1, size_t(page.header_len), f) == size_t(page.header_len) &&
             std::fwrite(page.body, 1, size_t(page.body_len), f) == size_t(page.body_len);
    };
    while (ogg_stream_flush(&os, &og) != 0) put(og);

    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        const size_t count = std::min<size_t>(4096, s.frames() - pos);
        if (count == 0) {
            // Writing zero frames tells the encoder that the input has ended; it then marks the
            // last packet, whose page sets eos and ends the outer loop.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, int(count));
            std::copy(s.l.begin() + long(pos), s.l.begin() + long(pos + count), buffer[0]);
            std::copy(s.r.begin() + long(pos), s.r.begin() + long(pos + count), buffer[1]);
            vorbis_analysis_wrote(&vd, int(count));
            pos += count;
        }
        // One chunk can yield no block or several, so everything ready is drained before more
        // input.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) {
                    put(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // fclose comes first in the expression so that it runs even after a failed write; it can also
    // report an error from the last buffered data.
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace soundgen
