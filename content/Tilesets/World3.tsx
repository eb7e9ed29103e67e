<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="World3" tilewidth="80" tileheight="144" tilecount="72" columns="0">
 <grid orientation="orthogonal" width="16" height="16"/>
 <tile id="0">
  <properties>
   <property name="kind" value="ground_top_left"/>
   <property name="template" value="World3/Map3_0"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/00.png"/>
 </tile>
 <tile id="1">
  <properties>
   <property name="kind" value="ground_top"/>
   <property name="template" value="World3/Map3_1"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/01.png"/>
 </tile>
 <tile id="2">
  <properties>
   <property name="kind" value="ground_top_right"/>
   <property name="template" value="World3/Map3_2"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/02.png"/>
 </tile>
 <tile id="3">
  <properties>
   <property name="kind" value="ground_left"/>
   <property name="template" value="World3/Map3_3"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/03.png"/>
 </tile>
 <tile id="4">
  <properties>
   <property name="kind" value="ground_fill"/>
   <property name="template" value="World3/Map3_4"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/04.png"/>
 </tile>
 <tile id="5">
  <properties>
   <property name="kind" value="ground_right"/>
   <property name="template" value="World3/Map3_5"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/05.png"/>
 </tile>
 <tile id="6">
  <properties>
   <property name="kind" value="ground_bottom_left"/>
   <property name="template" value="World3/Map3_6"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/06.png"/>
 </tile>
 <tile id="7">
  <properties>
   <property name="kind" value="ground_bottom"/>
   <property name="template" value="World3/Map3_7"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/07.png"/>
 </tile>
 <tile id="8">
  <properties>
   <property name="kind" value="ground_bottom_right"/>
   <property name="template" value="World3/Map3_8"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/08.png"/>
 </tile>
 <tile id="9">
  <properties>
   <property name="kind" value="ground_inner_top_left"/>
   <property name="template" value="World3/Map3_9"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/09.png"/>
 </tile>
 <tile id="10">
  <properties>
   <property name="kind" value="ground_inner_top_right"/>
   <property name="template" value="World3/Map3_10"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/10.png"/>
 </tile>
 <tile id="11">
  <properties>
   <property name="kind" value="ground_single"/>
   <property name="template" value="World3/Map3_11"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/11.png"/>
 </tile>
 <tile id="12">
  <properties>
   <property name="kind" value="slope45_up"/>
   <property name="template" value="World3/Map3_12"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/12.png"/>
 </tile>
 <tile id="13">
  <properties>
   <property name="kind" value="slope45_down"/>
   <property name="template" value="World3/Map3_13"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/13.png"/>
 </tile>
 <tile id="14">
  <properties>
   <property name="kind" value="slope22_up_low"/>
   <property name="template" value="World3/Map3_14"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/14.png"/>
 </tile>
 <tile id="15">
  <properties>
   <property name="kind" value="slope22_up_high"/>
   <property name="template" value="World3/Map3_15"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/15.png"/>
 </tile>
 <tile id="16">
  <properties>
   <property name="kind" value="slope22_down_high"/>
   <property name="template" value="World3/Map3_16"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/16.png"/>
 </tile>
 <tile id="17">
  <properties>
   <property name="kind" value="slope22_down_low"/>
   <property name="template" value="World3/Map3_17"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/17.png"/>
 </tile>
 <tile id="18">
  <properties>
   <property name="kind" value="brick"/>
   <property name="template" value="World3/Map3_18"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/18.png"/>
 </tile>
 <tile id="19">
  <properties>
   <property name="kind" value="brick_coins"/>
   <property name="template" value="World3/Map3_19"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/19.png"/>
 </tile>
 <tile id="20">
  <properties>
   <property name="kind" value="brick_star"/>
   <property name="template" value="World3/Map3_20"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/20.png"/>
 </tile>
 <tile id="21">
  <properties>
   <property name="kind" value="bonus_coin"/>
   <property name="template" value="World3/Map3_21"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/21.png"/>
 </tile>
 <tile id="22">
  <properties>
   <property name="kind" value="bonus_mushroom"/>
   <property name="template" value="World3/Map3_22"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/22.png"/>
 </tile>
 <tile id="23">
  <properties>
   <property name="kind" value="bonus_flower"/>
   <property name="template" value="World3/Map3_23"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/23.png"/>
 </tile>
 <tile id="24">
  <properties>
   <property name="kind" value="bonus_star"/>
   <property name="template" value="World3/Map3_24"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/24.png"/>
 </tile>
 <tile id="25">
  <properties>
   <property name="kind" value="bonus_empty"/>
   <property name="template" value="World3/Map3_25"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/25.png"/>
 </tile>
 <tile id="26">
  <properties>
   <property name="kind" value="hard_block"/>
   <property name="template" value="World3/Map3_26"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/26.png"/>
 </tile>
 <tile id="27">
  <properties>
   <property name="kind" value="crumble_block"/>
   <property name="template" value="World3/Map3_27"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/27.png"/>
 </tile>
 <tile id="28">
  <properties>
   <property name="kind" value="pipe_top_left"/>
   <property name="template" value="World3/Map3_28"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/28.png"/>
 </tile>
 <tile id="29">
  <properties>
   <property name="kind" value="pipe_top_right"/>
   <property name="template" value="World3/Map3_29"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/29.png"/>
 </tile>
 <tile id="30">
  <properties>
   <property name="kind" value="pipe_body_left"/>
   <property name="template" value="World3/Map3_30"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/30.png"/>
 </tile>
 <tile id="31">
  <properties>
   <property name="kind" value="pipe_body_right"/>
   <property name="template" value="World3/Map3_31"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/31.png"/>
 </tile>
 <tile id="32">
  <properties>
   <property name="kind" value="platform_moving_h"/>
   <property name="template" value="World3/Map3_32"/>
  </properties>
  <image width="48" height="16" source="../Sprites/Editor/World3/32.png"/>
 </tile>
 <tile id="33">
  <properties>
   <property name="kind" value="platform_moving_v"/>
   <property name="template" value="World3/Map3_33"/>
  </properties>
  <image width="48" height="16" source="../Sprites/Editor/World3/33.png"/>
 </tile>
 <tile id="34">
  <properties>
   <property name="kind" value="platform_moving_oneway"/>
   <property name="template" value="World3/Map3_34"/>
  </properties>
  <image width="48" height="16" source="../Sprites/Editor/World3/34.png"/>
 </tile>
 <tile id="35">
  <properties>
   <property name="kind" value="platform_falling"/>
   <property name="template" value="World3/Map3_35"/>
  </properties>
  <image width="48" height="16" source="../Sprites/Editor/World3/35.png"/>
 </tile>
 <tile id="36">
  <properties>
   <property name="kind" value="oneway_left"/>
   <property name="template" value="World3/Map3_36"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/36.png"/>
 </tile>
 <tile id="37">
  <properties>
   <property name="kind" value="oneway_middle"/>
   <property name="template" value="World3/Map3_37"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/37.png"/>
 </tile>
 <tile id="38">
  <properties>
   <property name="kind" value="oneway_right"/>
   <property name="template" value="World3/Map3_38"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/38.png"/>
 </tile>
 <tile id="39">
  <properties>
   <property name="kind" value="coin"/>
   <property name="template" value="World3/Map3_39"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/39.png"/>
 </tile>
 <tile id="40">
  <properties>
   <property name="kind" value="water_surface"/>
   <property name="template" value="World3/Map3_40"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/40.png"/>
 </tile>
 <tile id="41">
  <properties>
   <property name="kind" value="water_body"/>
   <property name="template" value="World3/Map3_41"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/41.png"/>
 </tile>
 <tile id="42">
  <properties>
   <property name="kind" value="ice"/>
   <property name="template" value="World3/Map3_42"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/42.png"/>
 </tile>
 <tile id="43">
  <properties>
   <property name="kind" value="conveyor_left"/>
   <property name="template" value="World3/Map3_43"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/43.png"/>
 </tile>
 <tile id="44">
  <properties>
   <property name="kind" value="conveyor_right"/>
   <property name="template" value="World3/Map3_44"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/44.png"/>
 </tile>
 <tile id="45">
  <properties>
   <property name="kind" value="trampoline"/>
   <property name="template" value="World3/Map3_45"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/45.png"/>
 </tile>
 <tile id="46">
  <properties>
   <property name="kind" value="spikes_up"/>
   <property name="template" value="World3/Map3_46"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/46.png"/>
 </tile>
 <tile id="47">
  <properties>
   <property name="kind" value="spikes_down"/>
   <property name="template" value="World3/Map3_47"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/47.png"/>
 </tile>
 <tile id="48">
  <properties>
   <property name="kind" value="lava_surface"/>
   <property name="template" value="World3/Map3_48"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/48.png"/>
 </tile>
 <tile id="49">
  <properties>
   <property name="kind" value="lava_body"/>
   <property name="template" value="World3/Map3_49"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/49.png"/>
 </tile>
 <tile id="50">
  <properties>
   <property name="kind" value="start"/>
   <property name="template" value="World3/Map3_50"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/50.png"/>
 </tile>
 <tile id="51">
  <properties>
   <property name="kind" value="checkpoint"/>
   <property name="template" value="World3/Map3_51"/>
  </properties>
  <image width="16" height="32" source="../Sprites/Editor/World3/51.png"/>
 </tile>
 <tile id="52">
  <properties>
   <property name="kind" value="goal_flag"/>
   <property name="template" value="World3/Map3_52"/>
  </properties>
  <image width="32" height="144" source="../Sprites/Editor/World3/52.png"/>
 </tile>
 <tile id="53">
  <properties>
   <property name="kind" value="castle_gate"/>
   <property name="template" value="World3/Map3_53"/>
  </properties>
  <image width="80" height="80" source="../Sprites/Editor/World3/53.png"/>
 </tile>
 <tile id="54">
  <properties>
   <property name="kind" value="passage_enter"/>
   <property name="template" value="World3/Map3_54"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/54.png"/>
 </tile>
 <tile id="55">
  <properties>
   <property name="kind" value="passage_exit"/>
   <property name="template" value="World3/Map3_55"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/55.png"/>
 </tile>
 <tile id="56">
  <properties>
   <property name="kind" value="boss_spawn"/>
   <property name="template" value="World3/Map3_56"/>
  </properties>
  <image width="32" height="32" source="../Sprites/Editor/World3/56.png"/>
 </tile>
 <tile id="57">
  <properties>
   <property name="kind" value="enemy_walker"/>
   <property name="template" value="World3/Map3_57"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/57.png"/>
 </tile>
 <tile id="58">
  <properties>
   <property name="kind" value="enemy_snail"/>
   <property name="template" value="World3/Map3_58"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/58.png"/>
 </tile>
 <tile id="59">
  <properties>
   <property name="kind" value="enemy_flyer"/>
   <property name="template" value="World3/Map3_59"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/59.png"/>
 </tile>
 <tile id="60">
  <properties>
   <property name="kind" value="enemy_hopper"/>
   <property name="template" value="World3/Map3_60"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/60.png"/>
 </tile>
 <tile id="61">
  <properties>
   <property name="kind" value="enemy_thrower"/>
   <property name="template" value="World3/Map3_61"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/61.png"/>
 </tile>
 <tile id="62">
  <properties>
   <property name="kind" value="decoration_1"/>
   <property name="template" value="World3/Map3_62"/>
  </properties>
  <image width="32" height="16" source="../Sprites/Editor/World3/62.png"/>
 </tile>
 <tile id="63">
  <properties>
   <property name="kind" value="decoration_2"/>
   <property name="template" value="World3/Map3_63"/>
  </properties>
  <image width="32" height="48" source="../Sprites/Editor/World3/63.png"/>
 </tile>
 <tile id="64">
  <properties>
   <property name="kind" value="decoration_3"/>
   <property name="template" value="World3/Map3_64"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/64.png"/>
 </tile>
 <tile id="65">
  <properties>
   <property name="kind" value="decoration_4"/>
   <property name="template" value="World3/Map3_65"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/65.png"/>
 </tile>
 <tile id="66">
  <properties>
   <property name="kind" value="decoration_5"/>
   <property name="template" value="World3/Map3_66"/>
  </properties>
  <image width="48" height="24" source="../Sprites/Editor/World3/66.png"/>
 </tile>
 <tile id="67">
  <properties>
   <property name="kind" value="decoration_6"/>
   <property name="template" value="World3/Map3_67"/>
  </properties>
  <image width="48" height="32" source="../Sprites/Editor/World3/67.png"/>
 </tile>
 <tile id="68">
  <properties>
   <property name="kind" value="spike_ball"/>
   <property name="template" value="World3/Map3_68"/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/68.png"/>
 </tile>
 <tile id="69">
  <properties>
   <property name="kind" value="empty"/>
   <property name="template" value=""/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/69.png"/>
 </tile>
 <tile id="70">
  <properties>
   <property name="kind" value="bonus_area_arrival"/>
   <property name="template" value=""/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/70.png"/>
 </tile>
 <tile id="71">
  <properties>
   <property name="kind" value="bonus_area_return"/>
   <property name="template" value=""/>
  </properties>
  <image width="16" height="16" source="../Sprites/Editor/World3/71.png"/>
 </tile>
</tileset>
