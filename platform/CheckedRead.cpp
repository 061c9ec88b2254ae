/*
 * Loads a whole file into a memory block and reports how that went as a FileRead value.
 * readRegularFile opens the path first and then questions the descriptor, so the file it checks is
 * the very one it reads. The size found there only picks the first buffer; the loop goes on until
 * the system reports the end or the cap is passed. isRegularFile answers from the path alone,
 * without opening anything.
 */
#include "platform/CheckedRead.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvane
{
FileRead readRegularFile (const juce::File& file, juce::MemoryBlock& out, int64_t maxBytes)
{
    out.reset();
    const auto path = file.getFullPathName();
    if (path.isEmpty())
        return FileRead::missing;
    const int fd = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT ? FileRead::missing : FileRead::failed;

    FileRead outcome = FileRead::read;
    struct stat st {};
    if (::fstat (fd, &st) != 0)
        outcome = FileRead::failed;
    else if (! S_ISREG (st.st_mode))
        outcome = FileRead::notAFile;
    else if ((int64_t) st.st_size > maxBytes)
        outcome = FileRead::tooLarge;
    else
    {
        // Read to the end, never past the cap: the file may grow while it is read.
        out.setSize ((size_t) st.st_size, false);
        // A file of 10 bytes with a cap of 100 fills its buffer, which then grows to 101; the next
        // read returns 0 and the block is cut back to 10. Growing before reading matters, since
        // asking for zero bytes also returns 0 and would pass for the end.
        size_t done = 0;
        for (;;)
        {
            if (done == out.getSize())
            {
                if ((int64_t) done > maxBytes)
                {
                    outcome = FileRead::tooLarge;
                    break;
                }
                // One byte more than the cap is allowed in, so a file of exactly maxBytes can be
                // told from a longer one.
                out.setSize (std::min<size_t> ((size_t) maxBytes + 1, done + 65536), false);
            }
            const auto n = ::read (fd, static_cast<char*> (out.getData()) + done, out.getSize() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
            {
                outcome = FileRead::failed;
                break;
            }
            if (n == 0)
                break;
            done += (size_t) n;
        }
        if (outcome == FileRead::read && (int64_t) done > maxBytes)
            outcome = FileRead::tooLarge;
        out.setSize (outcome == FileRead::read ? done : 0, false);
    }
    ::close (fd);
    // Callers find bytes in out only together with FileRead::read.
    if (outcome != FileRead::read)
        out.reset();
    return outcome;
}

bool isRegularFile (const juce::File& file)
{
    struct stat st {};
    const auto path = file.getFullPathName();
    return path.isNotEmpty() && ::stat (path.toRawUTF8(), &st) == 0 && S_ISREG (st.st_mode);
}
} // namespace tolvane
