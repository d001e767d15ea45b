# Turns one sound recipe into a WAV. A recipe is the effect chain of a sox command that
# starts from silence ("-n"): synth generators, filters, envelopes. Lines starting with
# '#' are comments; the other lines are joined.
#   cmake -DRECIPE=x.sound -DOUT=x.wav -DSOX=/usr/bin/sox -P SoundRecipe.cmake
file(STRINGS ${RECIPE} lines)
set(args)
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  separate_arguments(parts UNIX_COMMAND "${line}")
  list(APPEND args ${parts})
endforeach()
if(NOT args)
  message(FATAL_ERROR "${RECIPE}: the recipe has no effects")
endif()
get_filename_component(out_dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${out_dir})
# The silence is read at the output's rate (sox would otherwise synthesise at 48 kHz and
# resample); -R seeds noise and dither the same way every time, so a build is repeatable.
# Writing beside the output and renaming keeps a failed run from leaving a half file.
set(tmp ${OUT}.tmp.wav)
execute_process(COMMAND ${SOX} -R -r 44100 -c 1 -n -r 44100 -c 1 -b 16 ${tmp} ${args}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
string(STRIP "${err}" err)
if(NOT rc EQUAL 0)
  file(REMOVE ${tmp})
  message(FATAL_ERROR "${RECIPE}: sox failed: ${err}")
endif()
if(err)
  # Typically "clipped N samples": the recipe wants a lower gain.
  message(WARNING "${RECIPE}: ${err}")
endif()
file(RENAME ${tmp} ${OUT})
