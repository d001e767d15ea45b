# Asset pipeline: every SVG under content/ becomes a PNG at the same relative path under
# the build's asset folder; every sound recipe under content/ becomes a WAV; the font is
# copied from the system package. Nothing built is committed.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(SOX sox REQUIRED)
set(BLASTLAB_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

file(GLOB_RECURSE BLASTLAB_SVGS CONFIGURE_DEPENDS ${BLASTLAB_CONTENT_DIR}/*.svg)
file(GLOB_RECURSE BLASTLAB_SOUND_RECIPES CONFIGURE_DEPENDS ${BLASTLAB_CONTENT_DIR}/*.sound)
set(BLASTLAB_ASSET_OUTPUTS)
foreach(svg ${BLASTLAB_SVGS})
  file(RELATIVE_PATH rel ${BLASTLAB_CONTENT_DIR} ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel_png "${rel}")
  set(out ${BLASTLAB_ASSET_DIR}/${rel_png})
  get_filename_component(out_dir ${out} DIRECTORY)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${RSVG_CONVERT} -o ${out} ${svg}
    DEPENDS ${svg} VERBATIM)
  list(APPEND BLASTLAB_ASSET_OUTPUTS ${out})
endforeach()
foreach(recipe ${BLASTLAB_SOUND_RECIPES})
  file(RELATIVE_PATH rel ${BLASTLAB_CONTENT_DIR} ${recipe})
  string(REGEX REPLACE "\\.sound$" ".wav" rel_wav "${rel}")
  set(out ${BLASTLAB_ASSET_DIR}/${rel_wav})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DRECIPE=${recipe} -DOUT=${out} -DSOX=${SOX}
            -P ${CMAKE_SOURCE_DIR}/cmake/SoundRecipe.cmake
    DEPENDS ${recipe} ${CMAKE_SOURCE_DIR}/cmake/SoundRecipe.cmake VERBATIM)
  list(APPEND BLASTLAB_ASSET_OUTPUTS ${out})
endforeach()
set(font_out ${BLASTLAB_ASSET_DIR}/Fonts/GameFont.ttf)
add_custom_command(OUTPUT ${font_out}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BLASTLAB_ASSET_DIR}/Fonts
  COMMAND ${CMAKE_COMMAND} -E copy ${BLASTLAB_FONT_SOURCE} ${font_out}
  DEPENDS ${BLASTLAB_FONT_SOURCE} VERBATIM)
list(APPEND BLASTLAB_ASSET_OUTPUTS ${font_out})
add_custom_target(assets ALL DEPENDS ${BLASTLAB_ASSET_OUTPUTS})
